/*
 * Builds the offer card and turns a tap on one of its three buttons into a code on the channel
 * given at setup. The button's tag travels with it and is all that menuCallback looks at. The card
 * does not close itself here; that is left to whoever listens on the channel.
 */
#include "game/popups/AddBallOffer.h"

#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/progress/Channels.h"

bool AddBallOffer::initOffer(const char* popupName, CodedChannel<OfferCode::Code> channel) {
    if (!initFrame(popupName)) return false;
    channel_ = channel;
    playSound("sound/pop.wav");
    const Card frame = addCard(80, TagBase);
    engine::Node* container = frame.container;
    const engine::Size card = frame.background->getContentSize();
    // The close button sits off the card's centre by the card's size over 2.3, just inside the
    // corner, since half the size would be the edge.
    addButton(container, makeButton("close", TagClose), {720.0f + card.width / 2.3f, 1280.0f + card.height / 2.3f});

    auto* offers = engine::Menu::create({makeButton("adview", TagAdvertisement),
                                         makeButton("appinstall", TagAppInstall)});
    offers->alignItemsVertically();
    offers->setPosition(at(720.0f, 1098.71f));
    container->addChild(offers);

    popIn(container);
    return true;
}

void AddBallOffer::menuCallback(engine::Ref* sender) {
    OfferCode::Code code;
    switch (static_cast<engine::Node*>(sender)->getTag()) {
        case TagClose: code = OfferCode::Close; break;
        case TagAdvertisement: code = OfferCode::Advertisement; break;
        case TagAppInstall: code = OfferCode::AppInstall; break;
        // An unknown tag leaves before the sound and the post, so code is always set when it is
        // read.
        default: return;
    }
    playSound("sound/button_normal.wav");
    post(channel_, code);
}
