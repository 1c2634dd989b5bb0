// The add-ball offer as a host scene runs it, written once for the stage and the stage list: the
// offer popup, the advertisement or app offer on the Java side, the reward, and the confirmation
// a second later. The host holds one small popup at a time and says how to show and close it.
// The exchange observes in the host's name, so a host that drops all its observers (its back key)
// ends the exchange with them.
// Codes: OfferCode on "addball" / "addball_normal", OfferResultCode on "addballcheck".
// Required for: engine notification center and scheduler, JNI_Source, the add-ball popups, Rewards.
#pragma once

#include "game/progress/Channels.h"

#include <functional>

namespace engine {
class Node;
class Ref;
}  // namespace engine

class AddBallOfferExchange {
public:
    struct Host {
        engine::Node* scene = nullptr;                       // observes and runs the confirmation's timer
        std::function<void(engine::Node*)> showSmallPopup;   // hold and show a new small popup
        std::function<void()> closeSmallPopup;               // remove the held one, if any
        std::function<void()> refreshBallLabel;
        bool refreshBallLabelWithConfirmation = false;       // besides on its "4"
    };

    explicit AddBallOfferExchange(Host host);

    // Opens the offer popup that answers on `channel` (Channel::addball or addball_normal), after
    // observing it. Nothing opens while an offer is under way: its result is still to come.
    void open(CodedChannel<OfferCode::Code> channel);

    // The answers, by channel.
    void doAddball(engine::Ref* payload);
    void doAddball_normal(engine::Ref* payload);
    void doAddball_check(engine::Ref* payload);
    // 1.0 s after a paid offer: the confirmation.
    void open_ballcheckpop(float dt);

    // From the start of an advertisement or app offer until its result is handled; the host's
    // back key and top-bar buttons do nothing meanwhile.
    bool offer_pending() const { return pending_; }

    // A host that never answers must not hold the scene for good: after this long in front (no
    // frames run while the offer shows with the game in the background) the offer ends as one
    // that gained nothing.
    static constexpr float kAnswerWaitSeconds = 30.0f;

private:
    void answerOffer(const char* channel, engine::Ref* payload);
    void observe(const char* channel, void (AddBallOfferExchange::*handler)(engine::Ref*));
    void endWithoutReward();

    Host host_;
    bool pending_ = false;
    // This offer has paid: a second "completed" (a double tap, a retried callback) pays nothing.
    bool paid_ = false;
};
