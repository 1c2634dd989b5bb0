#include "game/app/AppActivityNatives.h"

#include "engine/director/Director.h"
#include "engine/platform/Platform.h"
#include "game/popups/Pop_add_ball_check.h"
#include "game/progress/Channels.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace {

// The reward (when the offer paid one) and the code reach the observing scene on the engine's
// thread: at once when the activity calls from there, otherwise at the start of the next frame,
// so the handlers never race the frame they change.
void finishOffer(std::optional<int> reward, OfferResultCode::Code code) {
    auto deliver = [reward, code] {
        if (reward) {
            Pop_add_ball_check::reward = *reward;
        }
        Channel::post(Channel::addballcheck, code);
    };
    engine::Director& director = engine::Director::getInstance();
    if (director.isMainThread()) {
        deliver();
    } else {
        director.runOnNextFrame(deliver);
    }
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_tq4_zenlark_AppActivity_CallFunction(JNIEnv* /*env*/, jobject /*caller*/) {
    finishOffer(5, OfferResultCode::AdvertisementWatched);  // an advertisement watched to the end
}

JNIEXPORT void JNICALL Java_com_tq4_zenlark_AppActivity_CallApp(JNIEnv* /*env*/, jobject /*caller*/, jint amount) {
    finishOffer(static_cast<int>(amount), OfferResultCode::AppInstalled);  // the app-install offer fulfilled
}

JNIEXPORT void JNICALL Java_com_tq4_zenlark_AppActivity_CallEmpty(JNIEnv* /*env*/, jobject /*caller*/) {
    finishOffer(std::nullopt, OfferResultCode::Nothing);  // the offer ended with nothing
}

}  // extern "C"

void registerAppActivityEntryPoints() {
    using engine::Platform;
    using Arguments = std::vector<std::int32_t>;
    // The registry calls an entry point only with the number of arguments it declares.
    Platform::registerHostEntryPoint("CallFunction", {0, [](const Arguments&) {
        Java_com_tq4_zenlark_AppActivity_CallFunction(nullptr, nullptr);
    }});
    Platform::registerHostEntryPoint("CallApp", {1, [](const Arguments& arguments) {
        Java_com_tq4_zenlark_AppActivity_CallApp(nullptr, nullptr, arguments.at(0));
    }});
    Platform::registerHostEntryPoint("CallEmpty", {0, [](const Arguments&) {
        Java_com_tq4_zenlark_AppActivity_CallEmpty(nullptr, nullptr);
    }});
}
