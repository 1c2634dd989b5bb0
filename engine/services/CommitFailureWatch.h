// Hears every failed commit of the store as it happens, with its reason. The store keeps only the
// latest failure, which a later successful commit clears; a caller that must report the first of
// a run of failures, even one a later commit made good, reads it here.
// Required for: KeyValueStore (its failure channel), NotificationCenter, RefString.
#pragma once

#include <optional>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class CommitFailureWatch : public Ref {
public:
    CommitFailureWatch();
    ~CommitFailureWatch() override;
    CommitFailureWatch(const CommitFailureWatch&) = delete;
    CommitFailureWatch& operator=(const CommitFailureWatch&) = delete;

    // The reason of the first failure heard since the last take, if any.
    std::optional<std::string> take();

private:
    std::optional<std::string> firstUnseen_;
};

}  // namespace engine
