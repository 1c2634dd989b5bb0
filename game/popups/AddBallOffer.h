// The offer card both add-ball popups share: close, watch an advertisement, install an app.
// Posts OfferCode on the popup's channel: 1 close, 2 advertisement, 3 app install.
// Required for: PopupFrame.
#pragma once

#include "game/popups/PopupFrame.h"

#include <string>

class AddBallOffer : public PopupFrame {
public:
    void menuCallback(engine::Ref* sender) override;

    enum Tag { TagClose = 0, TagAdvertisement = 1, TagAppInstall = 2, TagBase = 3 };

protected:
    // `folder` holds the card's pictures; `channel` is where its answers go.
    bool initOffer(const std::string& folder, const char* channel);

private:
    const char* channel_ = nullptr;
};
