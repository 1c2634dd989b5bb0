/*
 * Sends an integer code through the notification centre as text, so 4 leaves as "4".
 */
#include "game/progress/Channels.h"

#include "engine/services/NotificationCenter.h"
#include "engine/services/RefString.h"

#include <string>

void Channel::detail::postCode(const char* name, int code) {
    engine::NotificationCenter::getInstance().postNotification(name, engine::RefString::create(std::to_string(code)));
}
