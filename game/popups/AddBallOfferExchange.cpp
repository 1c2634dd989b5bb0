/*
 * Runs one add-ball offer from popup to reward. open() listens for the popup's choice,
 * answerOffer() starts the advertisement or app offer and a timeout, and doAddball_check() handles
 * the result. pending_ blocks a second offer until the confirmation shows or the offer ends
 * without a reward, and paid_ limits each offer to one payment.
 */
#include "game/popups/AddBallOfferExchange.h"

#include <cstring>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/RefString.h"
#include "game/bridge/JNI_Source.h"
#include "game/popups/Pop_add_ball.h"
#include "game/popups/Pop_add_ball_check.h"
#include "game/popups/Pop_add_ball_normal.h"
#include "game/progress/Channels.h"
#include "game/progress/Rewards.h"

namespace {

engine::NotificationCenter& center() { return engine::NotificationCenter::getInstance(); }

constexpr const char* kAnswerWaitTimer = "offer_answer_wait";

}  // namespace

AddBallOfferExchange::AddBallOfferExchange(Host host) : host_(std::move(host)) {}

// The observer is registered under the host's scene but its lambda captures this exchange, so the
// exchange must outlive the registration.
void AddBallOfferExchange::observe(const char* channel, void (AddBallOfferExchange::*handler)(engine::Ref*)) {
    center().addObserver(
        host_.scene, [this, handler](engine::Ref* payload) { (this->*handler)(payload); }, channel);
}

void AddBallOfferExchange::open(CodedChannel<OfferCode::Code> channel) {
    if (pending_) return;
    host_.closeSmallPopup();
    // Channels are compared by text, not by pointer; any name other than addball_normal is treated
    // as addball.
    const bool normal = std::strcmp(channel, Channel::addball_normal) == 0;
    // Observe first: the popup's answers go to whoever listens when they come.
    if (normal) observe(Channel::addball_normal, &AddBallOfferExchange::doAddball_normal);
    else observe(Channel::addball, &AddBallOfferExchange::doAddball);
    host_.showSmallPopup(normal ? Pop_add_ball_normal::createScene() : Pop_add_ball::createScene());
}

void AddBallOfferExchange::doAddball(engine::Ref* payload) { answerOffer(Channel::addball, payload); }

void AddBallOfferExchange::doAddball_normal(engine::Ref* payload) {
    answerOffer(Channel::addball_normal, payload);
}

void AddBallOfferExchange::answerOffer(const char* channel, engine::Ref* payload) {
    host_.closeSmallPopup();
    const int code = engine::RefString::intValueOf(payload);
    if (code != OfferCode::Close && code != OfferCode::Advertisement && code != OfferCode::AppInstall) return;
    // Once a choice is accepted the popup's channel is dropped, so a second tap cannot start
    // another offer.
    center().removeObserver(host_.scene, channel);
    if (code == OfferCode::Close) return;
    // The result observer, the flags and the timeout are all set before the Java call below, so an
    // answer that comes at once finds them ready.
    observe(Channel::addballcheck, &AddBallOfferExchange::doAddball_check);
    pending_ = true;
    paid_ = false;
    host_.scene->scheduleOnce(
        [this](float) {
            engine::log("OFFER: no answer from the host in %.0f s; the offer ends without a reward",
                        static_cast<double>(kAnswerWaitSeconds));
            endWithoutReward();
        },
        kAnswerWaitSeconds, kAnswerWaitTimer);
    if (code == OfferCode::Advertisement) JNI_Source::ShowAd();
    else JNI_Source::ShowApp();
}

void AddBallOfferExchange::doAddball_check(engine::Ref* payload) {
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    switch (engine::RefString::intValueOf(payload)) {
        case OfferResultCode::AdvertisementWatched:
        case OfferResultCode::AppInstalled:
            // Payment does not remove the result observer, so a repeated success can still arrive
            // here; this flag is what keeps it from crediting twice.
            if (paid_) {
                engine::log("OFFER: this offer has paid already; a repeated answer pays nothing");
                break;
            }
            paid_ = true;
            // Without this, the timeout could still fire after payment and end the offer as
            // unrewarded.
            host_.scene->unschedule(kAnswerWaitTimer);
            host_.closeSmallPopup();
            // The balls are credited and flushed before the one-second wait, so the reward does
            // not depend on the confirmation being shown. pending_ stays true through that wait.
            creditBalls(store, Pop_add_ball_check::reward);
            store.flush();
            host_.scene->scheduleOnce([this](float dt) { open_ballcheckpop(dt); }, 1.0f, "open_ballcheckpop");
            break;
        case OfferResultCode::Nothing:
            endWithoutReward();
            break;
        case OfferResultCode::RefreshBalls:
            host_.refreshBallLabel();
            break;
        default:
            break;
    }
}

// Shared by the timeout and the host's "nothing" answer. With the result observer removed, a
// success that arrives after the timeout pays nothing.
void AddBallOfferExchange::endWithoutReward() {
    host_.scene->unschedule(kAnswerWaitTimer);
    host_.closeSmallPopup();
    center().removeObserver(host_.scene, Channel::addballcheck);
    pending_ = false;
}

void AddBallOfferExchange::open_ballcheckpop(float) {
    host_.closeSmallPopup();
    host_.showSmallPopup(Pop_add_ball_check::createScene());
    // Cleared only once the confirmation is up, so open() refuses a new offer until then.
    pending_ = false;
    if (host_.refreshBallLabelWithConfirmation) host_.refreshBallLabel();
}
