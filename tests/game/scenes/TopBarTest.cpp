// The top bars of the stage list and of every stage group, measured in the node tree the way the
// scenario dump reports it: counts from 9 to 9999 balls and goals from 30 to 180 stay inside their
// panels and clear of the buttons beside them, and counts up to 999 keep their full size.
#include "SceneFixture.h"
#include "backends/headless/StateDump.h"
#include "game/play/StageScenes.h"
#include "game/progress/ProgressKeys.h"
#include "game/scenes/StageScene.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using headless::Json;

struct Box {
    float left, bottom, right, top;
};

Box boxOf(const Json& node) {
    const Json& b = node.at("box");
    return {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
}

bool apart(const Box& a, const Box& b) {
    return a.right <= b.left || b.right <= a.left || a.top <= b.bottom || b.top <= a.bottom;
}

bool insideAcross(const Box& inner, const Box& outer) {
    return inner.left >= outer.left && inner.right <= outer.right;
}

// Every node at or below `node` that `match` accepts, depth first.
void collect(const Json& node, const std::function<bool(const Json&)>& match, std::vector<Json>& out) {
    if (match(node)) out.push_back(node);
    for (const Json& child : node.at("children")) collect(child, match, out);
}

class TopBarTest : public SceneTest {
protected:
    // A new window and an empty store for the next case.
    void freshStart() {
        TearDown();
        SetUp();
        store().setFilePath(dir.file("store" + std::to_string(++cases_) + ".bin"));
    }

    Json runAndDump(engine::Scene* scene) {
        run(scene);
        return headless::dumpNode(*scene);
    }

    static Json picture(const Json& tree, const std::string& path) {
        std::vector<Json> found;
        collect(tree, [&](const Json& n) { return n.value("picture", "") == path; }, found);
        EXPECT_FALSE(found.empty()) << path;
        return found.empty() ? Json() : found.front();
    }

    // The labels of the top bar (y 460 to the top edge; the page label is still above the window),
    // in the order they were added.
    static std::vector<Json> topLabels(const Json& tree) {
        std::vector<Json> found;
        collect(tree, [](const Json& n) { 
            const float y = n.at("world_y").get<float>();
            return n.at("class") == "Label" && y > 460 && y < 512;
        },
                found);
        return found;
    }

    void giveStars(int total) {
        for (int stage = 10; stage < 70 && total > 0; ++stage) {
            const int stars = std::min(total, 3);
            store().setInteger(ProgressKey::star(stage), stars);
            total -= stars;
        }
    }

private:
    int cases_ = 0;
};

std::string describe(const Json& node) {
    return node.value("text", node.value("picture", "")) + " " + node.at("box").dump();
}

// Where the star panel (stage/star.png at x 700) draws its star and its slash, in window units:
// its star ends at design x 540, its slash covers 730 to 762.
constexpr float kPanelStarRight = 540 * 0.2f;
constexpr float kSlashLeft = 730 * 0.2f;
constexpr float kSlashRight = 762 * 0.2f;

TEST_F(TopBarTest, StageListCountsStayInTheirPanels) {
    struct Case {
        int balls, stars;
        int missionsPaid;  // the first n of 30, 60, ... 180
        const char* goal;
    };
    const Case cases[] = {{9, 0, 0, "30"},      {10, 59, 1, "60"},    {999, 89, 2, "90"},
                          {9999, 119, 3, "120"}, {100, 150, 5, "180"}, {9999, 180, 6, "180"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balls);
        SCOPED_TRACE(c.stars);
        freshStart();
        store().setInteger(ProgressKey::challenge_stage, 70);
        store().setInteger(ProgressKey::ball, c.balls);
        store().setInteger(ProgressKey::time, 99999999);  // no daily gift
        giveStars(c.stars);
        for (int i = 0; i < c.missionsPaid; ++i) store().setBool(ProgressKey::mission(ProgressKey::missionThresholds[i]), true);

        const Json tree = runAndDump(StageScene::createScene());
        const std::vector<Json> labels = topLabels(tree);
        ASSERT_EQ(labels.size(), 3u);
        const Json &balls = labels[0], &stars = labels[1], &goal = labels[2];
        EXPECT_EQ(balls.at("text"), std::to_string(c.balls));
        EXPECT_EQ(stars.at("text"), std::to_string(c.stars));
        EXPECT_EQ(goal.at("text"), c.goal);

        const Box ballPanel = boxOf(picture(tree, "stage/ball_amount_background.png"));
        const Box ballButton = boxOf(picture(tree, "stage/ball_amount_0.png"));
        const Box sound = boxOf(picture(tree, "stage/soundoff.png"));
        const Box starPanel = boxOf(picture(tree, "stage/star.png"));
        EXPECT_TRUE(insideAcross(boxOf(balls), ballPanel)) << describe(balls);
        EXPECT_TRUE(apart(boxOf(balls), ballButton)) << describe(balls);
        EXPECT_TRUE(apart(boxOf(balls), sound)) << describe(balls);
        for (const Json* label : {&stars, &goal}) {
            EXPECT_TRUE(insideAcross(boxOf(*label), starPanel)) << describe(*label);
            EXPECT_TRUE(apart(boxOf(*label), ballPanel)) << describe(*label);
        }
        EXPECT_GE(boxOf(stars).left, kPanelStarRight) << describe(stars);
        EXPECT_LE(boxOf(stars).right, kSlashLeft) << describe(stars);
        EXPECT_GE(boxOf(goal).left, kSlashRight) << describe(goal);

        // Up to three digits the counts keep the size they were designed with.
        if (c.balls <= 999) {
            EXPECT_FLOAT_EQ(balls.at("scale_x").get<float>(), 1.5f * 0.2f);
        }
        EXPECT_FLOAT_EQ(stars.at("scale_x").get<float>(), 1.3f * 0.2f);
        EXPECT_FLOAT_EQ(goal.at("scale_x").get<float>(), 1.3f * 0.2f);
    }
}

TEST_F(TopBarTest, EveryStageGroupsCountStaysBetweenTheStarsAndTheBallButton) {
    const struct {
        int stage, balls;
    } cases[] = {{10, 9}, {21, 10}, {32, 999}, {43, 9999}, {54, 1000}, {69, 9999}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        freshStart();
        store().setInteger(ProgressKey::current_stage, c.stage);
        store().setInteger(ProgressKey::ball, c.balls);

        const Json tree = runAndDump(createStageGroupScene(c.stage));
        const std::vector<Json> labels = topLabels(tree);
        ASSERT_EQ(labels.size(), 2u);
        const Json &stageText = labels[0], &balls = labels[1];
        EXPECT_EQ(balls.at("text"), std::to_string(c.balls));

        std::vector<Json> stars;
        collect(tree, [](const Json& n) { return n.value("picture", "") == "game/star_menu.png"; }, stars);
        ASSERT_EQ(stars.size(), 3u);
        const Box ballButton = boxOf(picture(tree, "game/ball_amount_0.png"));
        const Box option = boxOf(picture(tree, "game/option_0.png"));
        for (const Json& star : stars) {
            EXPECT_TRUE(apart(boxOf(balls), boxOf(star))) << describe(balls);
            EXPECT_TRUE(apart(boxOf(stageText), boxOf(star))) << describe(stageText);
        }
        EXPECT_TRUE(apart(boxOf(balls), ballButton)) << describe(balls);
        EXPECT_TRUE(apart(boxOf(balls), option)) << describe(balls);
        if (c.balls <= 999) {
            EXPECT_FLOAT_EQ(balls.at("scale_x").get<float>(), 1.5f * 0.2f);
        }
    }
}

}  // namespace
