// How this build shares a shot's code, if it can: the page puts it in its address and offers the
// browser's share sheet, the desktop copies it. The program sets the way before the game starts;
// where none is set, the game shows no "share" button.
// Required for: nothing but the standard library.
#pragma once

#include <functional>
#include <string>

namespace replay {

using ShareShot = std::function<void(const std::string& code)>;

void setShotSharing(ShareShot share);
// Empty where the build cannot share.
const ShareShot& shotSharing();

// The code of the last shot kept or watched (empty before any), for the desktop's settings card
// to copy.
void noteShot(std::string code);
const std::string& lastShot();

}  // namespace replay
