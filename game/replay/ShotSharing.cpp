/*
 * Keeps two process-wide values, the share callback and the last shot's code, in function-local
 * statics that are built on first use.
 */
#include "game/replay/ShotSharing.h"

namespace replay {

namespace {

ShareShot& theWay() {
    static ShareShot share;
    return share;
}

std::string& theLastShot() {
    static std::string code;
    return code;
}

}  // namespace

void setShotSharing(ShareShot share) { theWay() = std::move(share); }

const ShareShot& shotSharing() { return theWay(); }

void noteShot(std::string code) { theLastShot() = std::move(code); }

const std::string& lastShot() { return theLastShot(); }

}  // namespace replay
