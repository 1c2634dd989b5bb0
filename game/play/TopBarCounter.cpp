/*
 * Measures the new text's width at the asked scale, then fits it to its room.
 */
#include "game/play/TopBarCounter.h"

#include "engine/text/Label.h"

void setCounterText(engine::Label* label, const std::string& text, float scaleX, float scaleY, float maxWidth) {
    label->setString(text);
    const float width = label->getContentSize().width * scaleX;
    // Width 300 against a maximum of 240 gives 0.8.
    const float shrink = width > maxWidth ? maxWidth / width : 1.0f;
    label->setScale(scaleX * shrink, scaleY * shrink);
}
