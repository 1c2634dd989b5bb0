/*
 * Builds a small game scene that exercises the engine from end to end: pictures, text, a menu
 * button, a timer, touch, keys, sound, the key-value store and calls to and from the host.
 * Launching prepares the director, the view and the asset root, registers the host's entry point,
 * and then runs a scene with the first layer. From there the layer's callbacks do the work, and
 * the back key replaces the scene with an empty one. The timer and the host entry point keep their
 * counts in the shared store, each under its own key.
 */
#include "tests/support/demo/DemoApp.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/director/View.h"
#include "engine/input/EventListener.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/HostMethods.h"
#include "engine/platform/Platform.h"
#include "engine/resources/AssetFiles.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "engine/text/Label.h"

namespace demo {
namespace {

// The second scene, reached by the back key through a 1 s fade.
class DemoOtherLayer : public engine::Layer {
public:
    bool init() override { return engine::Layer::init(); }
};

// Every second: "demo_ticks" + 1, committed, and shown by the label. A touch moves the box to the
// finger and plays a sound; lifting the finger asks the host "isReady()Z" and logs the answer.
// The button disables itself when pressed. Back fades to the second scene.
class DemoLayer : public engine::Layer {
public:
    bool init() override {
        if (!engine::Layer::init()) return false;
        engine::Sprite* box = engine::Sprite::create("demo/box.png");
        box->setPosition(144, 256);
        // The names given to the box, the label and the button let code outside this layer find
        // them in the scene.
        addChild(box, 1, "box");
        engine::Label* ticks = engine::Label::createWithBMFont("demo/digits.fnt", "0");
        ticks->setPosition(144, 400);
        addChild(ticks, 1, "ticks");
        engine::MenuItemImage* button = engine::MenuItemImage::create(
            "demo/button_0.png", "demo/button_1.png", [](engine::Ref* sender) {
                static_cast<engine::MenuItem*>(sender)->setEnabled(false);
                engine::log("demo: button pressed");
            });
        button->setName("button");
        engine::Menu* menu = engine::Menu::create({button});
        menu->setPosition(144, 100);
        addChild(menu, 2);

        schedule(
            [ticks](float) {
                engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
                store.setInteger("demo_ticks", store.getInteger("demo_ticks") + 1);
                store.flush();
                // The text is read back from the store, so it shows the stored count: if 7 is
                // stored at launch, the label says "0" until the first tick and then "8".
                ticks->setString(std::to_string(store.getInteger("demo_ticks")));
            },
            1.0f, "tick");

        auto* touch = engine::EventListenerTouchOneByOne::create();
        touch->setSwallowTouches(true);
        touch->onTouchBegan = [box](engine::Touch* t, engine::Event*) {
            box->setPosition(t->getLocation());
            engine::Platform::audioPlayer().playEffect("sound/tap.wav", false, 1.0f, 0.0f, 1.0f);
            return true;
        };
        touch->onTouchMoved = [box](engine::Touch* t, engine::Event*) { box->setPosition(t->getLocation()); };
        touch->onTouchEnded = [](engine::Touch*, engine::Event*) {
            // The method is looked up at each lift. If the host does not have it, nothing is
            // logged; if the call gives no value, the answer is logged as "no".
            if (auto ready = engine::findStaticHostMethod("org/example/Demo", "isReady", "()Z")) {
                engine::log("demo: ready %s", engine::callHostMethod(*ready).value_or(false) ? "yes" : "no");
            }
        };
        engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touch, this);
        setKeypadEnabled(true);
        return true;
    }

    void onKeyReleased(engine::KeyCode code, engine::Event*) override {
        if (code != engine::KeyCode::Back) return;
        engine::Scene* next = engine::Scene::create();
        next->addChild(engine::makeAutoreleased<DemoOtherLayer>());
        engine::Director::getInstance().replaceScene(engine::TransitionFade::create(1.0f, next));
    }
};

}  // namespace

bool DemoApp::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::getInstance();
    // A view that is already set is kept, and the design size below is applied to it all the same.
    if (director.getView() == nullptr) director.setView(engine::View::create("pondervale-demo", kWindow));
    director.setAnimationInterval(1.0 / 60.0);
    director.getView()->setDesignResolutionSize(kWindow.width, kWindow.height, engine::ResolutionPolicy::ExactFit);
    // Set before the layer is made, because the layer names its pictures, font and sound by
    // relative paths.
    engine::setAssetRoot(PV_DEMO_ASSETS);
    // What the host calls back with: "demo_reward" + N, committed.
    engine::Platform::registerHostEntryPoint("DemoReward", {1, [](const std::vector<std::int32_t>& arguments) {
        // Adds to the stored total: with 5 stored, an argument of 3 leaves 8. The handler reads
        // arguments[0], so it must be called with at least one value.
        engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
        store.setInteger("demo_reward", store.getInteger("demo_reward") + arguments[0]);
        store.flush();
    }});

    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::makeAutoreleased<DemoLayer>());
    director.runWithScene(scene);
    return true;
}

void DemoApp::applicationDidEnterBackground() {
    // Animation stops before the director is paused; applicationWillEnterForeground undoes the two
    // steps in the opposite order.
    engine::Director::getInstance().stopAnimation();
    engine::Director::getInstance().pause();
}

void DemoApp::applicationWillEnterForeground() {
    engine::Director::getInstance().resume();
    engine::Director::getInstance().startAnimation();
}

}  // namespace demo
