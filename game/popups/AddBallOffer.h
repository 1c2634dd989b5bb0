// The offer card both add-ball popups share: close, watch an advertisement, install an app.
// Posts OfferCode on the popup's channel: 1 close, 2 advertisement, 3 app install.
// Required for: PopupFrame.
#pragma once

#include "game/popups/PopupFrame.h"

class AddBallOffer : public PopupFrame {
public:
    void menuCallback(engine::Ref* sender) override;

    enum Tag { TagClose = 0, TagAdvertisement = 1, TagAppInstall = 2, TagBase = 3 };

protected:
    // The popup class `popupName` holds the card's pictures; `channel` is where its answers go.
    bool initOffer(const char* popupName, CodedChannel<OfferCode::Code> channel);

private:
    CodedChannel<OfferCode::Code> channel_{nullptr};
};
