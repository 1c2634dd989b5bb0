// Blocks: laying the current stage from its catalogue rows, and the row-builders and factories by
// their own names, each handed to the block-kind table (BlockKinds.h).
#include "engine/layout/LayoutFile.h"
#include "game/play/BlockKinds.h"
#include "game/play/GameScene_Stage.h"
#include "game/play/StageWorld.h"

// Lays a stage's blocks and goal and starts its frame step. init_blocks() picks the stage's
// layout, feeds its rows to one builder, places the goal and then schedules tick(). The
// row-builders take the same path for one row built from their arguments, while the factories ask
// a builder for a single body and return it. Builders come from blocks(), which dereferences the
// world and copies in the canvas scale, so init_condition() and init_world() must have run first.
// A builder holds pointers to the scene and its physics world and must not outlive them.
BlockBuilder GameScene_Stage::blocks() {
    return BlockBuilder({this, &world->physics(), win_size, sx, sy, rules_.group, rules_.soundOnStaticCircles});
}

// The last digit of the stage number picks the layout and the group comes from rules_, so the tens
// digit is not looked at here: 23 takes position 3, which stageText() shows as "2-4". Either early
// return leaves the stage without blocks, goal or tick().
void GameScene_Stage::init_blocks() {
    const int n = stageNumber();
    const int position = n % 10;
    // The remainder takes the sign of the number, so -3 gives -3; cast to an unsigned index it
    // would land far outside the layouts.
    if (position < 0 || position > 9) return;
    const GroupLayouts* layouts = groupLayouts(rules_.group);
    if (!layouts) return;
    const StageLayout& layout = (*layouts)[static_cast<std::size_t>(position)];
    BlockBuilder builder = blocks();
    for (const LayoutRow& row : layout.rows) builder.lay(row);
    // Layout heights count down from the top of a 2560-unit canvas and the scene's count up, so y
    // is flipped before scaling: 560 becomes 2000 * sy.
    init_goal({sx * layout.goal.x, sy * (2560.0f - layout.goal.y)});
    // Scheduled once the blocks and the goal are in place, as the step tests the ball against
    // them; exit() ends it with the other callbacks.
    schedule([this](float dt) { tick(dt); }, "tick");
}

// Takes a point already in window units. The animation is loaded from the same file as the node
// and runs as an action on it, so stopDecorations() can halt it by stopping the goal's actions.
void GameScene_Stage::init_goal(engine::Vec2 point) {
    goal = engine::LayoutFile::createNode("game/ball_woman_action.csb");
    goal->setPosition(point);
    goal->setScale(sx, sy);
    addChild(goal, 0);
    auto* timeline = engine::LayoutFile::createTimeline("game/ball_woman_action.csb");
    goal->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
}

// --- row-builders --------------------------------------------------------------------------------

void GameScene_Stage::create_block_square_many(float start_x, float start_y, float first_slot, float end_slot,
                                               int step_x, int step_y, float width_factor, float height_factor,
                                               float angle, int dir_x, int dir_y) {
    // This square() is the free function that packs a row; the factory below calls the builder's
    // method of the same name, which makes one block.
    blocks().lay(square(start_x, start_y, first_slot, end_slot, step_x, step_y, width_factor, height_factor, angle,
                        dir_x, dir_y));
}

void GameScene_Stage::create_block_kinetic_many(float start_x, float start_y, float first_slot, float end_slot,
                                                int step_x, int step_y, float width_factor, float height_factor,
                                                float angle, int dir_x, int dir_y, int velocity_x, int velocity_y) {
    blocks().lay(kinetic(start_x, start_y, first_slot, end_slot, step_x, step_y, width_factor, height_factor, angle,
                         dir_x, dir_y, velocity_x, velocity_y));
}

// The impulses go through absolute() on their way into the row, while a kinetic row takes its
// velocities as plain ints.
void GameScene_Stage::create_block_dynamic_many(float start_x, float start_y, float first_slot, float end_slot,
                                                int step_x, int step_y, float width_factor, float height_factor,
                                                float angle, int dir_x, int dir_y, float impulse_x, float impulse_y) {
    blocks().lay(dynamic(start_x, start_y, first_slot, end_slot, step_x, step_y, width_factor, height_factor, angle,
                         dir_x, dir_y, absolute(impulse_x), absolute(impulse_y)));
}

// The ninth argument is the speed, where the square, kinetic and dynamic rows have their angle;
// both are floats, so a mix-up compiles silently.
void GameScene_Stage::create_block_rotation_many(float start_x, float start_y, float first_slot, float end_slot,
                                                 int step_x, int step_y, float width_factor, float height_factor,
                                                 float speed, int dir_x, int dir_y, float anchor_x, float anchor_y) {
    blocks().lay(rotation(start_x, start_y, first_slot, end_slot, step_x, step_y, width_factor, height_factor, speed,
                          dir_x, dir_y, anchor_x, anchor_y));
}

void GameScene_Stage::create_block_circle_many(float start_x, float start_y, float first_slot, float end_slot,
                                               int step_x, int step_y, float radius, int dir_x, int dir_y) {
    blocks().lay(circle(start_x, start_y, first_slot, end_slot, step_x, step_y, radius, dir_x, dir_y));
}

void GameScene_Stage_60::create_circle_dynamic_many(float start_x, float start_y, float first_slot,
                                                    float end_slot, int step_x, int step_y, float radius,
                                                    int dir_x, int dir_y, float impulse_x, float impulse_y) {
    blocks().lay(circleDynamic(start_x, start_y, first_slot, end_slot, step_x, step_y, radius, dir_x, dir_y,
                               absolute(impulse_x), absolute(impulse_y)));
}

// --- factories -----------------------------------------------------------------------------------

b2Body* GameScene_Stage::create_block_square(double x, double y, double scale_x, double scale_y, double inv_x,
                                             double inv_y, int angle) {
    // Positions are in window units here, not the design units of the rows. The angle is an int,
    // so a caller's 22.5 arrives as 22.
    return blocks().square(x, y, scale_x, scale_y, inv_x, inv_y, angle);
}

b2Body* GameScene_Stage::create_block_kinetic(double x, double y, double scale_x, double scale_y, double inv_x,
                                              double inv_y, int angle, int velocity_x, int velocity_y) {
    return blocks().kinetic(x, y, scale_x, scale_y, inv_x, inv_y, angle, velocity_x, velocity_y);
}

b2Body* GameScene_Stage::create_block_dynamic(double x, double y, double scale_x, double scale_y, double inv_x,
                                              double inv_y, int angle, float impulse_x, float impulse_y) {
    return blocks().dynamic(x, y, scale_x, scale_y, inv_x, inv_y, angle, impulse_x, impulse_y);
}

b2Body* GameScene_Stage::create_block_circle(double x, double y, double scale_x, double scale_y, float radius) {
    return blocks().circle(x, y, scale_x, scale_y, radius);
}

b2Body* GameScene_Stage::create_block_rotation(float x, float y, float scale_x, float scale_y, float inv_x,
                                               float inv_y, float speed, float anchor_x, float anchor_y) {
    return blocks().rotation(x, y, scale_x, scale_y, inv_x, inv_y, speed, anchor_x, anchor_y);
}

b2Body* GameScene_Stage_60::create_circle_dynamic(double x, double y, double scale_x, double scale_y,
                                                  float radius, float impulse_x, float impulse_y) {
    return blocks().circleDynamic(x, y, scale_x, scale_y, radius, impulse_x, impulse_y);
}
