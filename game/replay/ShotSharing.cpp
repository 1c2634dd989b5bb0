#include "game/replay/ShotSharing.h"

namespace replay {

namespace {

ShareShot& theWay() {
    static ShareShot share;
    return share;
}

}  // namespace

void setShotSharing(ShareShot share) { theWay() = std::move(share); }

const ShareShot& shotSharing() { return theWay(); }

}  // namespace replay
