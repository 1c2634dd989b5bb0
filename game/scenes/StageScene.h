// The stage list: one page of stage buttons per group with paging arrows, the top bar (balls, star
// total, next mission goal), the add-ball offers, the sound switch and the back button. Entering
// it pays star missions and the daily gift.
// Required for: engine Layer/Scene, menus, labels, actions, layout files, store, notification
// center, clock; AudioManager, SoundSwitch, Rewards, Clouds, StagePage, StageScene_Label, the
// add-ball offer exchange and the reward popups.
#pragma once

#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/popups/AddBallOfferExchange.h"

namespace engine {
class KeyValueStore;
class Label;
class MenuItem;
class Node;
class Ref;
}  // namespace engine
class AudioManager;

class StageScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static StageScene* create();

    ~StageScene() override;
    bool init() override;

    void btn_back_Callback(engine::Ref* sender);
    void btn_left_Callback(engine::Ref* sender);
    void btn_right_Callback(engine::Ref* sender);
    void btn_ballamount_Callback(engine::Ref* sender);
    void menuCallback(engine::Ref* sender);

    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    engine::Node* getOpenPopup() const { return open_popup; }
    bool offer_pending() const { return offer.offer_pending(); }

private:
    // The building steps, in the order init runs them.
    void initData();
    void init_background();
    void init_cloud();
    void init_stagename_movebtn();
    void init_stage_select();
    void init_stage_label();
    void init_backbtn();
    void init_ballamountbtn();
    void init_soundbtn();
    void init_top_label();

    // The page of stage buttons (StageScene_Label), made for `page` and replaced by the arrows.
    engine::Scene* create_stageScene();
    bool replace_stageScene(engine::Node* oldPage);
    bool remove_stageScene(engine::Node* oldPage);

    void set_LeftBtnEneabled();
    void set_RightBtnEneabled();
    void set_stage_label();
    void set_ballamount_label();
    // Also pays the first unpaid mission reached and schedules its popup or the daily gift.
    void set_staramount_label();

    void open_todayball(float dt);
    void open_pop_start(float dt);

    void delegate_stage(engine::Ref* payload);
    void doTodayball(engine::Ref* payload);
    void doMission(engine::Ref* payload);

    void cloud_setposition(engine::Node* cloud);

    // The one small popup the scene holds: an offer, its confirmation, the gift or a mission.
    void showSmallPopup(engine::Node* popup);
    void closeSmallPopup();
    // The daily gift and the mission popups: 1 refreshes the ball count, 0 (OK) closes the popup
    // and stops listening; true when it closed.
    bool answerRewardPopup(const char* channel, engine::Ref* payload);
    void observe(const char* channel, void (StageScene::*handler)(engine::Ref*));

    float winWidth = 0.0f;
    float winHeight = 0.0f;
    float sx = 0.0f;
    float sy = 0.0f;
    engine::Node* open_popup = nullptr;
    engine::MenuItem* rightArrow = nullptr;
    engine::MenuItem* leftArrow = nullptr;
    // Room for any 32-bit count: a four-character text would cut 1000 and up.
    char ballText[12] = {};
    engine::Label* ballLabel = nullptr;
    engine::Label* starLabel = nullptr;
    char pageText[12] = {};
    engine::Label* pageLabel = nullptr;
    engine::KeyValueStore* store = nullptr;
    AudioManager* audio = nullptr;
    int page = 0;
    engine::Label* goalLabel = nullptr;
    // The add-ball offers of the ball button and of a stage button pressed without a ball
    // (doAddball, doAddball_normal, doAddball_check, open_ballcheckpop live there).
    AddBallOfferExchange offer{{this, [this](engine::Node* popup) { showSmallPopup(popup); },
                                [this] { closeSmallPopup(); }, [this] { set_ballamount_label(); }, true}};
};
