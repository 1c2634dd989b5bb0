// A host scene running in the real director with the headless backend: the popups' content, a
// fresh store on disk, the recording audio player, and a log of every code posted on the game's
// channels. Popups are opened as the game's hosts open them: a child of the host layer, z-order
// 288, tag 512.
#pragma once

#include "backends/headless/HeadlessBackend.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/input/EventListener.h"
#include "engine/layout/LayoutFile.h"
#include "engine/menu/MenuItem.h"
#include "engine/resources/AssetFiles.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/RefString.h"
#include "game/audio/AudioManager.h"
#include "game/popups/PopupSpecs.h"
#include "game/progress/Channels.h"
#include "tests/game/popups/PopupAssets.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace popuptest {

struct Post {
    std::string channel;
    int code;
    // Whether the popup being watched had already left its scene object when the post arrived.
    bool popupDetached;
    bool operator==(const Post& other) const { return channel == other.channel && code == other.code; }
};

inline void PrintTo(const Post& post, std::ostream* out) {
    *out << '"' << post.channel << "\" " << post.code;
}

// Every popup's channel, and the stage buttons' one.
inline const std::vector<std::string>& allChannels() {
    static const std::vector<std::string> channels = [] {
        std::vector<std::string> names = {Channel::send_ball};
        for (const PopupSpec& popup : popupSpecs()) names.push_back(popup.channel);
        return names;
    }();
    return channels;
}

// Table cases print as their name.
template <class Case>
    requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// Names the cases of a table by their `name` field.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& c) const {
        return c.param.name;
    }
};

// Depth first, the node itself included.
template <class T>
void collect(engine::Node* node, std::vector<T*>& found) {
    if (auto* match = dynamic_cast<T*>(node)) found.push_back(match);
    for (engine::Node* child : node->getChildren()) collect(child, found);
}

template <class T>
std::vector<T*> all(engine::Node* root) {
    std::vector<T*> found;
    collect(root, found);
    return found;
}

class PopupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto& director = engine::Director::getInstance();
        director.reset();
        auto* view = engine::View::create("pondervale", engine::Size(1080, 1920));
        view->setDesignResolutionSize(288, 512, engine::ResolutionPolicy::ExactFit);
        director.setView(view);
        engine::setAssetRoot(popupAssetRoot());
        engine::LayoutFile::clearCache();

        store().setFilePath(dir.file("progress.store"));
        // The audio manager keeps the player it met first; each test meets it anew with its own.
        if (AudioManager::myAudio != nullptr) retired().push_back(AudioManager::myAudio);
        AudioManager::myAudio = nullptr;
        AudioManager::getAudioInstance()->setisSoundOn(true);
        audio.reset();

        hostScene = engine::Scene::create();
        host = engine::Layer::create();
        hostScene->addChild(host);
        director.runWithScene(hostScene);
        for (const std::string& channel : allChannels()) {
            engine::NotificationCenter::getInstance().addObserver(
                host,
                [this, channel](engine::Ref* payload) {
                    const int code = static_cast<engine::RefString*>(payload)->intValue();
                    posts.push_back({channel, code, watched && watched->getParent() == nullptr});
                    if (onPost) onPost(posts.back());
                },
                channel);
        }
    }

    void TearDown() override {
        engine::NotificationCenter::getInstance().removeAllObservers(host);
        auto& director = engine::Director::getInstance();
        director.resume();
        director.reset();
    }

    static std::vector<AudioManager*>& retired() {
        static std::vector<AudioManager*> instances;
        return instances;
    }

    static engine::KeyValueStore& store() { return engine::KeyValueStore::getInstance(); }
    // What the next start of the game would load.
    bool onDiskBool(const std::string& key) const {
        engine::KeyValueStore fresh;
        fresh.setFilePath(dir.file("progress.store"));
        return fresh.getBool(key);
    }

    // Adds the popup's scene object to the host as the game's hosts do; returns the popup.
    engine::Node* open(engine::Scene* popupScene) {
        EXPECT_NE(popupScene, nullptr) << "the popup was not made: its log line says why (a class with no row in "
                                          "game/popups/PopupSpecs.h is not shown)";
        if (!popupScene) return nullptr;
        EXPECT_EQ(popupScene->getChildrenCount(), 1u);
        host->addChild(popupScene, 288, 512);
        watched = popupScene->getChildren().front();
        return watched.get();
    }

    void advance(float seconds) { backend.runFrames(static_cast<long>(seconds * 60.0f + 0.5f)); }

    void tap(engine::Vec2 windowPoint) {
        auto& director = engine::Director::getInstance();
        director.queueTouch(engine::TouchPhase::Began, windowPoint);
        director.queueTouch(engine::TouchPhase::Ended, windowPoint);
        backend.runFrames(1);
    }

    // The button with `tag` in the popup; the base button shares its tag with none other.
    static engine::MenuItem* button(engine::Node* popup, int tag) {
        for (engine::MenuItem* item : all<engine::MenuItem>(popup)) {
            if (item->getTag() == tag) return item;
        }
        ADD_FAILURE() << "no button with tag " << tag;
        return nullptr;
    }
    static engine::Vec2 centreOf(const engine::MenuItem* item) {
        const engine::Rect box = item->getHitBox();
        return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    }
    void press(engine::Node* popup, int tag) {
        engine::MenuItem* item = button(popup, tag);
        ASSERT_NE(item, nullptr);
        ASSERT_GT(item->getHitBox().size.width, 0.0f) << "button " << tag << " has no picture";
        tap(centreOf(item));
    }

    // The effects asked of the audio player, in order.
    std::vector<std::string> effects() const {
        std::vector<std::string> paths;
        for (const auto& request : audio.requests()) {
            if (request.kind == headless::AudioRequest::Kind::PlayEffect) paths.push_back(request.path);
        }
        return paths;
    }

    static std::vector<engine::Sprite*> picturesNamed(engine::Node* root, const std::string& path) {
        std::vector<engine::Sprite*> found;
        for (engine::Sprite* sprite : all<engine::Sprite>(root)) {
            if (sprite->getPicturePath() == path) found.push_back(sprite);
        }
        return found;
    }

    testsupport::TempDir dir;
    headless::HeadlessBackend backend;
    headless::RecordingAudioPlayer& audio = backend.audio();
    engine::Scene* hostScene = nullptr;
    engine::Layer* host = nullptr;
    engine::RefPtr<engine::Node> watched;  // the popup opened last
    std::vector<Post> posts;
    std::function<void(const Post&)> onPost;
};

}  // namespace popuptest
