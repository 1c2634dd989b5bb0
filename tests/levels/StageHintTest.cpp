// What the stage draws over its field while the ball waits must not sit on a block: the "SLIDE"
// hint of the start marker, on every stage, with the game's own pictures and layout files.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"
#include "game/play/GameScene_Stage.h"
#include "tests/support/TempDir.h"
#include "tools/solver/StagePlayer.h"

namespace {

// A node's drawn box in window units (its content rectangle through its transform to the window).
engine::Rect windowBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace({0, 0});
    const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() &&
           b.minY() < a.maxY();
}

TEST(StageHint, TheSlideHintStandsClearOfEveryStagesBlocks) {
    testsupport::TempDir store;
    solver::StagePlayer player(PV_ASSETS_DIR, store.path().string());
    for (int stage = 10; stage <= 69; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        ASSERT_TRUE(player.start(stage));
        const engine::Node* marker = player.stage().shown(StagePart::StartMarker);
        ASSERT_NE(marker, nullptr);
        const engine::Node* text = marker->getChildByName("start_text");
        ASSERT_NE(text, nullptr);
        ASSERT_GT(text->getScaleY(), 0.0f);
        // At the largest of its pulse (scale 0.8, tools/assetgen/Layouts.cpp), about its centre.
        const engine::Rect now = windowBox(text);
        const float grow = 0.8f / text->getScaleY();
        const engine::Rect hint(now.minX() - now.size.width * (grow - 1) / 2, now.minY() - now.size.height * (grow - 1) / 2,
                                now.size.width * grow, now.size.height * grow);
        for (const engine::Node* child : player.stageLayer()->getChildren()) {
            if (child->getTag() != GameScene_Stage::kBlockTag || child->getPositionY() < 20) continue;  // the ground
            EXPECT_FALSE(overlap(hint, windowBox(child)))
                << "the hint at y " << hint.minY() << "-" << hint.maxY() << " covers a block at ("
                << child->getPositionX() << ", " << child->getPositionY() << ")";
        }
    }
}

}  // namespace
