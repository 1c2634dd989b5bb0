// The top bars of the stage list and of every stage group, measured in the node tree as the
// scenario dump reports it (each node's box in window units): counts from 9 to 9999 balls and goals
// from 30 to 180 stay inside their panels and clear of the buttons beside them, and counts up to
// 999 keep their full size.
#include "SceneFixture.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/play/StageScenes.h"
#include "game/progress/ProgressKeys.h"
#include "game/scenes/StageScene.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Box {
    float left, bottom, right, top;
};

Box boxOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Rect r = node->getNodeToWorldTransform().applyToRect(engine::Rect(0, 0, size.width, size.height));
    return {r.minX(), r.minY(), r.maxX(), r.maxY()};
}

bool apart(const Box& a, const Box& b) {
    return a.right <= b.left || b.right <= a.left || a.top <= b.bottom || b.top <= a.bottom;
}

bool insideAcross(const Box& inner, const Box& outer) {
    return inner.left >= outer.left && inner.right <= outer.right;
}

// Every node at or below `node` that `match` accepts, depth first in draw order.
void collect(const engine::Node* node, const std::function<bool(const engine::Node*)>& match,
             std::vector<const engine::Node*>& out) {
    if (match(node)) out.push_back(node);
    for (const engine::Node* child : node->getChildren()) collect(child, match, out);
}

std::string pictureOf(const engine::Node* node) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) return sprite->getPicturePath();
    if (const auto* item = dynamic_cast<const engine::MenuItemImage*>(node)) return item->getCurrentPicture();
    return "";
}

std::string describe(const engine::Node* node) {
    const auto* label = dynamic_cast<const engine::Label*>(node);
    const Box b = boxOf(node);
    return (label ? label->getString() : pictureOf(node)) + " [" + std::to_string(b.left) + ", " +
           std::to_string(b.right) + "]";
}

class TopBarTest : public SceneTest {
protected:
    // A new window and an empty store for the next case.
    void freshStart() {
        TearDown();
        SetUp();
        store().setFilePath(dir.file("store" + std::to_string(++cases_) + ".bin"));
    }

    static Box picture(const engine::Node* tree, const std::string& path) {
        std::vector<const engine::Node*> found;
        collect(tree, [&](const engine::Node* n) { return pictureOf(n) == path; }, found);
        EXPECT_FALSE(found.empty()) << path;
        return found.empty() ? Box{} : boxOf(found.front());
    }

    // The labels of the top bar (y 460 to the top edge; the page label is still above the window),
    // in the order they were added.
    static std::vector<const engine::Label*> topLabels(const engine::Node* tree) {
        std::vector<const engine::Node*> found;
        collect(tree, [](const engine::Node* n) {
            const float y = (boxOf(n).bottom + boxOf(n).top) / 2;
            return dynamic_cast<const engine::Label*>(n) && y > 460 && y < 512;
        }, found);
        std::vector<const engine::Label*> labels;
        for (const engine::Node* n : found) labels.push_back(static_cast<const engine::Label*>(n));
        return labels;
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

        engine::Scene* tree = StageScene::createScene();
        run(tree);
        const std::vector<const engine::Label*> labels = topLabels(tree);
        ASSERT_EQ(labels.size(), 3u);
        const engine::Label *balls = labels[0], *stars = labels[1], *goal = labels[2];
        EXPECT_EQ(balls->getString(), std::to_string(c.balls));
        EXPECT_EQ(stars->getString(), std::to_string(c.stars));
        EXPECT_EQ(goal->getString(), c.goal);

        const Box ballPanel = (picture(tree, "stage/ball_amount_background.png"));
        const Box ballButton = (picture(tree, "stage/ball_amount_0.png"));
        const Box sound = (picture(tree, "stage/soundoff.png"));
        const Box starPanel = (picture(tree, "stage/star.png"));
        EXPECT_TRUE(insideAcross(boxOf(balls), ballPanel)) << describe(balls);
        EXPECT_TRUE(apart(boxOf(balls), ballButton)) << describe(balls);
        EXPECT_TRUE(apart(boxOf(balls), sound)) << describe(balls);
        for (const engine::Label* label : {stars, goal}) {
            EXPECT_TRUE(insideAcross(boxOf(label), starPanel)) << describe(label);
            EXPECT_TRUE(apart(boxOf(label), ballPanel)) << describe(label);
        }
        EXPECT_GE(boxOf(stars).left, kPanelStarRight) << describe(stars);
        EXPECT_LE(boxOf(stars).right, kSlashLeft) << describe(stars);
        EXPECT_GE(boxOf(goal).left, kSlashRight) << describe(goal);

        // Up to three digits the counts keep the size they were designed with.
        if (c.balls <= 999) {
            EXPECT_FLOAT_EQ(balls->getScaleX(), 1.5f * 0.2f);
        }
        EXPECT_FLOAT_EQ(stars->getScaleX(), 1.3f * 0.2f);
        EXPECT_FLOAT_EQ(goal->getScaleX(), 1.3f * 0.2f);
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

        engine::Scene* tree = createStageGroupScene(c.stage);
        run(tree);
        const std::vector<const engine::Label*> labels = topLabels(tree);
        ASSERT_EQ(labels.size(), 2u);
        const engine::Label *stageText = labels[0], *balls = labels[1];
        EXPECT_EQ(balls->getString(), std::to_string(c.balls));

        std::vector<const engine::Node*> stars;
        collect(tree, [](const engine::Node* n) { return pictureOf(n) == "game/star_menu.png"; }, stars);
        ASSERT_EQ(stars.size(), 3u);
        const Box ballButton = (picture(tree, "game/ball_amount_0.png"));
        const Box option = (picture(tree, "game/option_0.png"));
        for (const engine::Node* star : stars) {
            EXPECT_TRUE(apart(boxOf(balls), boxOf(star))) << describe(balls);
            EXPECT_TRUE(apart(boxOf(stageText), boxOf(star))) << describe(stageText);
        }
        EXPECT_TRUE(apart(boxOf(balls), ballButton)) << describe(balls);
        EXPECT_TRUE(apart(boxOf(balls), option)) << describe(balls);
        if (c.balls <= 999) {
            EXPECT_FLOAT_EQ(balls->getScaleX(), 1.5f * 0.2f);
        }
    }
}

}  // namespace
