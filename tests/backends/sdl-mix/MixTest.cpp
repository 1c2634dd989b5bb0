// What a speaker gets while a stage is at its loudest: SDL's disk audio driver records the mix in
// real time while the stage music plays, the ball rattles in a gap between the ground and a block
// (the bounce sound asked for on nearly every frame) and is then lost
// (the fail sounds on top).
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "backends/sdl/SdlAudioPlayer.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/platform/Platform.h"
#include "engine/resources/AssetFiles.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "game/audio/AudioManager.h"
#include "game/play/GameScene_Stage.h"
#include "game/play/StageScenes.h"
#include "game/play/StageWorld.h"
#include "tests/support/StageTestAccess.h"
#include "game/progress/ProgressKeys.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TempDir.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kBounce = "sound/ball.wav";

struct Recording {
    double peak = 0;    // of full scale
    long atFull = 0;    // samples at full scale: clipped
    long samples = 0;
    int channels = 2;
    int rate = 44100;
    std::vector<float> wave;  // interleaved, of full scale
};

// The raw file the disk driver wrote, in the device's sample format.
Recording readRecording(const std::string& file, Uint16 format) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Recording r;
    auto add = [&r](double v) {
        r.wave.push_back(static_cast<float>(v));
        r.peak = std::max(r.peak, std::fabs(v));
        if (std::fabs(v) >= 1.0) ++r.atFull;
        ++r.samples;
    };
    if (format == AUDIO_F32SYS) {
        for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
            float v;
            std::memcpy(&v, &bytes[i], 4);
            add(v);
        }
    } else if (format == AUDIO_S16SYS) {
        for (std::size_t i = 0; i + 2 <= bytes.size(); i += 2) {
            Sint16 v;
            std::memcpy(&v, &bytes[i], 2);
            add(v >= 32767 || v == -32768 ? 1.0 : v / 32768.0);
        }
    } else {
        ADD_FAILURE() << "unexpected device format " << format;
    }
    return r;
}

// Frames at the real pace, so the recording hears them as a player would.
class Pacer {
public:
    template <class EachFrame>
    void run(float seconds, EachFrame each) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            engine::Director::getInstance().mainLoop(kFrame);
            each();
            next_ += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next_);
        }
    }

private:
    std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
};

// Opens the player on SDL's disk audio driver, lets `play` use it, closes it and reads what the
// driver wrote.
template <class Play>
Recording record(Play play) {
    testsupport::TempDir dir;
    const std::string speaker = dir.file("speaker.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", speaker.c_str(), 1);
    Uint16 format = 0;
    int rate = 0, channels = 0;
    {
        sdl::SdlAudioPlayer player;
        if (!player.isOpen()) {
            ADD_FAILURE() << "the disk audio driver did not open";
            return {};
        }
        Mix_QuerySpec(&rate, &format, &channels);
        play(player, dir);
    }
    Recording heard = readRecording(speaker, format);
    heard.rate = rate;
    heard.channels = std::max(channels, 1);
    return heard;
}

TEST(MixTest, ARattlingBallIsOneBounceVoiceAndTheMixStaysBelowFullScale) {
    int framesInContact = 0, framesWithBounce = 0, mostBounceVoices = 0;
    const Recording heard = record([&](sdl::SdlAudioPlayer& player, const testsupport::TempDir& dir) {
        engine::Platform::installAudioPlayer(&player);
        engine::setAssetRoot(PV_ASSETS_DIR);
        engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
        store.setFilePath(dir.file("store.bin"));
        store.setInteger(ProgressKey::current_stage, 10);
        engine::Director& director = engine::Director::getInstance();
        director.reset();
        engine::View* view = engine::View::create("mix", engine::Size(288, 512));
        view->setDesignResolutionSize(288, 512, engine::ResolutionPolicy::ExactFit);
        director.setView(view);

        // The intro and the drop, silent and at full speed.
        AudioManager::getAudioInstance()->setisSoundOn(false);
        engine::Scene* scene = createStageGroupScene(10);
        director.runWithScene(scene);
        auto* stage = dynamic_cast<GameScene_Stage*>(scene->getChildren().front());
        if (!stage) return ADD_FAILURE() << "no stage layer";
        for (int i = 0; i < 250; ++i) director.mainLoop(kFrame);
        if (!stage->probe().ball_ready) return ADD_FAILURE() << "the ball never landed";
        auto touch = [&](engine::TouchPhase phase, engine::Vec2 at) {
            director.queueTouch(phase, at);
            director.mainLoop(kFrame);
        };
        touch(engine::TouchPhase::Began, {144, 100});
        touch(engine::TouchPhase::Ended, {144, 100});
        const engine::Vec2 centre = stage->ballPicture()->getPosition();
        touch(engine::TouchPhase::Began, centre);
        touch(engine::TouchPhase::Ended, {centre.x, centre.y + 200});
        if (!stage->probe().shot_fired) return ADD_FAILURE() << "the shot was not fired";

        // A block brought down over the ground leaves a gap a little taller than the ball.
        StageWorld& world = StageTestAccess::world(*stage);
        b2Body* ball = world.ballBody();
        const float radius = ball->GetFixtureList()->GetShape()->m_radius;
        const float groundTop = 16.0f / StageWorld::kPixelsPerMetre;
        b2Body* block = nullptr;
        for (b2Body* b = world.physics().GetBodyList(); b; b = b->GetNext()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(StageWorld::nodeOf(b));
            if (b->GetType() == b2_staticBody && sprite && sprite->getTag() == GameScene_Stage::kBlockTag &&
                sprite->getPicturePath() != "game/ground.png") {
                block = b;
            }
        }
        if (!block) return ADD_FAILURE() << "stage 1-1 has no block";
        b2AABB box;
        box.lowerBound = b2Vec2(1e9f, 1e9f);
        box.upperBound = b2Vec2(-1e9f, -1e9f);
        for (b2Fixture* f = block->GetFixtureList(); f; f = f->GetNext()) box.Combine(f->GetAABB(0));
        const float halfHeight = (box.upperBound.y - box.lowerBound.y) / 2;
        const float x = 144.0f / StageWorld::kPixelsPerMetre;
        block->SetTransform(b2Vec2(x, groundTop + 2.6f * radius + halfHeight), 0);
        ball->SetTransform(b2Vec2(x, groundTop + 1.3f * radius), 0);
        ball->SetLinearVelocity(b2Vec2(0, 12));

        AudioManager::getAudioInstance()->setisSoundOn(true);
        AudioManager::getAudioInstance()->playMusic("sound/background_game.mp3");
        Pacer pace;
        auto listen = [&] {
            if (!world.contacts().contacts.empty()) ++framesInContact;
            const int voices = player.voicesPlaying(kBounce);
            if (voices > 0) ++framesWithBounce;
            mostBounceVoices = std::max(mostBounceVoices, voices);
        };
        pace.run(2.5f, listen);
        // Out of the field: lost, with the fail popup's sounds over the music.
        ball->SetTransform(b2Vec2(-2, 8), 0);
        pace.run(2.0f, listen);
        EXPECT_EQ(stage->probe().outcome, ShotOutcome::Lost);

        director.reset();
        engine::Platform::installAudioPlayer(nullptr);
    });
    std::printf("mix: peak %.3f of full scale, %ld of %ld samples at full scale; the ball touched on %d frames, "
                "its bounce sounded on %d, with at most %d voices\n",
                heard.peak, heard.atFull, heard.samples, framesInContact, framesWithBounce, mostBounceVoices);
    EXPECT_GT(heard.samples, 44100L * 2 * 4);  // at least four seconds of stereo
    EXPECT_GT(framesInContact, 100);           // it rattled
    EXPECT_GT(framesWithBounce, 0);            // and was heard
    EXPECT_EQ(mostBounceVoices, 1);
    EXPECT_LT(heard.peak, 1.0);
    EXPECT_GT(heard.peak, 0.2);  // and the music and effects were
}

TEST(MixTest, EverySoundAtOnceStaysBelowFullScale) {
    // The music and six loud effects started together add up to several times full scale.
    int voices = 0;
    const Recording heard = record([&](sdl::SdlAudioPlayer& player, const testsupport::TempDir&) {
        engine::setAssetRoot(PV_ASSETS_DIR);
        player.playMusic("sound/background_game.mp3", true);
        for (const char* effect : {"sound/fail_1.wav", "sound/minus.wav", "sound/pop.wav", "sound/success_1.wav",
                                   "sound/button_main.wav", "sound/pop_check.wav"}) {
            player.playEffect(effect, false, 1.0f, 0.0f, 1.0f);
            voices += player.voicesPlaying(effect);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
    });
    std::printf("mix: peak %.3f of full scale, %ld of %ld samples at full scale\n", heard.peak, heard.atFull,
                heard.samples);
    EXPECT_EQ(voices, 6);
    EXPECT_LT(heard.peak, 1.0);
    EXPECT_GT(heard.peak, 0.8);  // held near the ceiling, not turned down to a whisper
}

TEST(MixTest, AFreshRequestRestartsTheSoundingVoiceAndAHeldOneLetsItPlayOut) {
    // fail_3.mp3 sounds for 1.8 s. Asked for again 0.3 s in, it ends 0.3 s later than it would
    // have; asked for on every frame of those 0.3 s (a held contact), it ends when it would have.
    using Clock = std::chrono::steady_clock;
    const char* sound = "sound/fail_3.mp3";
    struct Case {
        const char* what;
        bool everyFrame;
        bool endsLater;
    };
    for (const Case c : {Case{"asked again after a pause", false, true}, Case{"asked on every frame", true, false}}) {
        SCOPED_TRACE(c.what);
        double untilSilent = 0, asked = 0;
        int mostVoices = 0;
        record([&](sdl::SdlAudioPlayer& player, const testsupport::TempDir&) {
            engine::setAssetRoot(PV_ASSETS_DIR);
            player.playEffect(sound, false, 1.0f, 0.0f, 1.0f);  // loads it, so the next start is prompt
            player.stopAllEffects();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const Clock::time_point start = Clock::now();
            player.playEffect(sound, false, 1.0f, 0.0f, 1.0f);
            while (Clock::now() - start < std::chrono::milliseconds(300)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(16));
                if (c.everyFrame) player.playEffect(sound, false, 1.0f, 0.0f, 1.0f);
            }
            if (!c.everyFrame) player.playEffect(sound, false, 1.0f, 0.0f, 1.0f);
            asked = std::chrono::duration<double>(Clock::now() - start).count();
            while (player.voicesPlaying(sound) > 0 && Clock::now() - start < std::chrono::seconds(4)) {
                mostVoices = std::max(mostVoices, player.voicesPlaying(sound));
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            untilSilent = std::chrono::duration<double>(Clock::now() - start).count();
        });
        EXPECT_EQ(mostVoices, 1);
        // Halfway between the two endings: 1.8 s, or 1.8 s after the last request.
        const double halfway = 1.8 + asked / 2;
        if (c.endsLater) {
            EXPECT_GT(untilSilent, halfway) << untilSilent;
        } else {
            EXPECT_LT(untilSilent, halfway) << untilSilent;
        }
    }
}

// The largest jump between neighbouring samples of one channel over frames [from, to): a click
// is a jump far larger than the music itself makes.
double largestStep(const Recording& r, long from, long to) {
    const long frames = static_cast<long>(r.wave.size()) / r.channels;
    double largest = 0;
    for (long f = std::max(from, 1L); f < std::min(to, frames + 1); ++f) {
        for (int c = 0; c < r.channels; ++c) {
            // Past the end the speaker is at rest.
            const double now = f < frames ? r.wave[f * r.channels + c] : 0.0;
            largest = std::max(largest, std::fabs(now - r.wave[(f - 1) * r.channels + c]));
        }
    }
    return largest;
}

TEST(MixTest, HoldingLettingGoAndClosingMakeNoClick) {
    const Recording heard = record([](sdl::SdlAudioPlayer& player, const testsupport::TempDir&) {
        engine::setAssetRoot(PV_ASSETS_DIR);
        player.playMusic("sound/background_game.mp3", true);
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        player.pauseAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        player.resumeAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
    });  // closed here, the music still playing
    const long frames = static_cast<long>(heard.wave.size()) / heard.channels;
    auto silentFrame = [&](long f) {
        for (int c = 0; c < heard.channels; ++c) {
            if (heard.wave[f * heard.channels + c] != 0.0f) return false;
        }
        return true;
    };
    long firstSound = 0;
    while (firstSound < frames && silentFrame(firstSound)) ++firstSound;
    // The hold: the first tenth of a second of pure silence after the music got going.
    const long tenth = heard.rate / 10;
    long held = firstSound + heard.rate / 2, run = 0;
    for (; held < frames && run < tenth; ++held) run = silentFrame(held) ? run + 1 : 0;
    ASSERT_EQ(run, tenth) << "the hold made no silence";
    held -= tenth;
    long resumed = held;
    while (resumed < frames && silentFrame(resumed)) ++resumed;
    long closed = frames;
    while (closed > resumed && silentFrame(closed - 1)) --closed;
    ASSERT_LT(resumed + heard.rate / 2, closed) << "the music did not come back";

    const long near = heard.rate * 30 / 1000, around = heard.rate / 2;
    struct Moment {
        const char* what;
        long at;
        bool musicBefore;  // the music to compare with plays before the moment, else after it
    };
    for (const Moment m : {Moment{"hold", held, true}, Moment{"let go", resumed, false}, Moment{"close", closed, true}}) {
        const double step = largestStep(heard, m.at - near, m.at + near);
        const double music = m.musicBefore ? largestStep(heard, m.at - around, m.at - near)
                                           : largestStep(heard, m.at + near, m.at + around);
        std::printf("mix: %-6s largest step %.4f of full scale; the music's own largest step nearby %.4f\n", m.what,
                    step, music);
        EXPECT_GT(music, 0.0) << m.what;
        EXPECT_LE(step, music) << m.what;
    }
}

// The mixer opens sound files itself: what is not a regular file never reaches it (a FIFO's open
// would wait for ever).
TEST(MixTest, ASoundThatIsNotARegularFileIsRefusedWithoutWaiting) {
    record([&](sdl::SdlAudioPlayer& player, const testsupport::TempDir& dir) {
        engine::setAssetRoot(dir.path().string());
        std::filesystem::create_directories(dir.path() / "sound");
        int made = 0;
        for (const testsupport::SpecialFile& kind : testsupport::specialFiles()) {
            if (std::string_view(kind.name).find("sparse") != std::string_view::npos) continue;  // a regular file
            SCOPED_TRACE(kind.name);
            const std::string name = "sound/special" + std::to_string(++made);
            ASSERT_TRUE(kind.make(dir.file(name + ".wav")));
            ASSERT_TRUE(kind.make(dir.file(name + ".mp3")));
            testsupport::LogCapture log;
            player.playEffect(name + ".wav", false, 1, 0, 1);
            player.playMusic(name + ".mp3", false);
            EXPECT_EQ(log.count("AUDIO: cannot play effect '" + name + ".wav': "), 1);
            EXPECT_EQ(log.count("AUDIO: cannot play music '" + name + ".mp3': "), 1);
        }
        engine::setAssetRoot("");
    });
}

}  // namespace
