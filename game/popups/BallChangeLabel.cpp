/*
 * Shows a signed ball count that drifts and then fades, as feedback for a change in the number of
 * balls. Positions and scale are design values multiplied by sx and sy.
 */
#include "game/popups/BallChangeLabel.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <cstdio>

engine::Label* showBallChangeLabel(engine::Node* parent, float sx, float sy, char sign, int amount, int z) {
    auto* label = engine::Label::createWithBMFont("fonts/basic.fnt", "ballamount_value");
    label->setAlignment(engine::TextAlignment::Center);
    label->setPosition(1252.17f * sx, 2327.27f * sy);
    label->setScale(2.5f * sx, 2.5f * sy);
    label->setColor(engine::Color3B{255, 255, 0});
    parent->addChild(label, z);
    // Room for the sign and every digit of any int: 1000 balls and more show in full.
    char text[16];
    std::snprintf(text, sizeof text, "%c%d", sign, amount);
    label->setString(text);
    // The steps run in turn: one second moving 110.83 design units in y, then half a second
    // fading, 1.5 seconds in all.
    label->runAction(engine::Sequence::create({engine::MoveTo::create(1.0f, engine::Vec2(1252.17f * sx, 2438.10f * sy)),
                                               engine::FadeOut::create(0.5f)}));
    return label;
}
