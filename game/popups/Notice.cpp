/*
 * Builds a full-width band with one centred line of text, adds it high in the z-order of the given
 * scene and hands its lifetime to an action sequence. Nothing is returned, so callers have no
 * handle on a notice, and a second call adds a second band.
 */
#include "game/popups/Notice.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/text/Label.h"
#include "game/display/DesignCanvas.h"

void showNotice(engine::Node* scene, const std::string& text) {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const auto [sx, sy] = DesignCanvas::scaleTo(win);
    auto* band = engine::ColorLayer::create({0, 0, 0, 190}, win.width, win.height / 11);
    band->setPosition(0, win.height * 0.62f);
    band->setName("notice");
    auto* label = engine::Label::createWithBMFont("fonts/basic.fnt", text);
    // As wide as the screen allows, never larger than the top bar's words.
    const float room = win.width * 0.94f;
    const float width = label->getContentSize().width;
    // On a 1440-wide window with sx 1, room is 1353.6: a 1000-wide label keeps scale 1.2, while a
    // 1300-wide one would need 1560 and shrinks to about 1.04.
    const float scale = width * 1.2f * sx > room ? room / width : 1.2f * sx;
    label->setScale(scale, scale * sy / sx);
    label->setPosition(win.width / 2, win.height / 22);
    band->addChild(label);
    scene->addChild(band, 10000);
    // The band runs this sequence itself, so the captured pointer is used only while the band
    // still exists.
    band->runAction(engine::Sequence::create({engine::DelayTime::create(4.0f), engine::FadeOut::create(0.5f),
                                              engine::CallFunc::create([band] { band->removeFromParent(); })}));
}
