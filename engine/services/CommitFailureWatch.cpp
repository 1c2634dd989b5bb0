/*
 * Subscribes to the store's failure channel for as long as the object lives, and holds the
 * earliest reason heard until take() collects it.
 */
#include "engine/services/CommitFailureWatch.h"

#include <utility>

#include "engine/services/KeyValueStore.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/RefString.h"

namespace engine {

CommitFailureWatch::CommitFailureWatch() {
    NotificationCenter::getInstance().addObserver(
        this,
        [this](Ref* payload) {
            const auto* reason = dynamic_cast<const RefString*>(payload);
            // Later failures leave the held reason alone, and a payload that is not a RefString is
            // ignored.
            if (!firstUnseen_ && reason) firstUnseen_ = reason->getString();
        },
        kStoreCommitFailedChannel);
}

CommitFailureWatch::~CommitFailureWatch() {
    NotificationCenter::getInstance().removeObserver(this, kStoreCommitFailedChannel);
}

// The exchange empties the slot, so the next failure is recorded again.
std::optional<std::string> CommitFailureWatch::take() { return std::exchange(firstUnseen_, std::nullopt); }

}  // namespace engine
