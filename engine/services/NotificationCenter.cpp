#include "engine/services/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::getInstance() {
    static NotificationCenter instance;
    return instance;
}

void NotificationCenter::addObserver(Ref* target, Handler handler, const std::string& name) {
    if (hasObserver(target, name)) return;
    observers_.push_back(std::make_shared<Observer>(Observer{target, std::move(handler), name}));
}

bool NotificationCenter::hasObserver(Ref* target, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](const auto& o) { return o->target == target && o->name == name; });
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    std::erase_if(observers_, [&](const auto& o) {
        if (o->target != target || o->name != name) return false;
        o->active = false;  // a snapshot being delivered still holds it
        return true;
    });
}

int NotificationCenter::removeAllObservers(Ref* target) {
    return static_cast<int>(std::erase_if(observers_, [&](const auto& o) {
        if (o->target != target) return false;
        o->active = false;
        return true;
    }));
}

void NotificationCenter::postNotification(const std::string& name, Ref* payload) {
    std::vector<std::shared_ptr<Observer>> snapshot;
    for (const auto& o : observers_) {
        if (o->name == name) snapshot.push_back(o);
    }
    // A handler may drop the last other reference to the payload (e.g. by removing its popup).
    RefPtr<Ref> keepPayload(payload);
    for (const auto& o : snapshot) {
        // The snapshot keeps the record (and its handler) alive even if the handler removes it.
        if (o->active) o->handler(payload);
    }
}

}  // namespace engine
