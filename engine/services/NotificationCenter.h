// Named channels inside the process: observers register a handler per (target, name); a post
// calls them synchronously, in registration order, before it returns.
// Required for: Ref (targets identify observers; the payload is retained during delivery).
//
// Delivery goes to a snapshot of the observers taken when the post starts. Handlers may add and
// remove observers (their own too) during delivery: an observer removed meanwhile is not called
// afterwards, and one added meanwhile is first called by the next post.
#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class NotificationCenter {
public:
    using Handler = std::function<void(Ref* payload)>;

    static NotificationCenter& getInstance();

    // One registration per (target, name): adding the same pair again keeps the first handler.
    // The target is not retained; it must remove its observers before it goes away.
    void addObserver(Ref* target, Handler handler, const std::string& name);
    void removeObserver(Ref* target, const std::string& name);
    // Returns how many observers were removed.
    int removeAllObservers(Ref* target);
    void postNotification(const std::string& name, Ref* payload = nullptr);

    bool hasObserver(Ref* target, const std::string& name) const;

private:
    struct Observer {
        Ref* target;
        Handler handler;
        std::string name;
        bool active = true;
    };
    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace engine
