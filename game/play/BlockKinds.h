// The block kinds as data: one row per kind (its picture, body, material, sound and the factory
// that builds one block of it), and the builder that lays a stage's catalogue rows from the table
// into a world and a layer. A new kind is a row and a factory in BlockKinds.cpp plus its name in
// BlockKind (layouts/StageLayout.h); the stage scene needs no new member for it.
// Only the stage's own files (and the tests) include this: it holds Box2D types.
// Required for: Box2D, engine geometry and nodes, the layout rows.
#pragma once

#include <box2d/box2d.h>

#include "engine/base/Geometry.h"
#include "game/play/layouts/StageLayout.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// A surface's bounce: every block is perfectly elastic, so the stages' paths do not wear down.
struct Material {
    const char* name;
    float friction;
    float restitution;
};

namespace materials {
inline constexpr Material kElastic{"elastic", 0.0f, 1.0f};
}  // namespace materials

// Whether the ball touching a block of the kind plays the bounce sound (its sprite is tagged).
enum class BlockSound : std::uint8_t {
    Bounce,
    BounceWhereGroupSoundsCircles,  // static circles sound only in the groups that say so
};

class BlockBuilder;

struct BlockKindRow {
    BlockKind kind;
    const char* name;     // in log lines
    const char* picture;
    b2BodyType body;
    float density;
    Material material;
    BlockSound sound;
    int onlyGroup;        // the one stage group that has the kind; 0 for every group
    // Expands one catalogue row of the kind into blocks (window units) with its factory.
    void (*lay)(BlockBuilder& builder, const BlockKindRow& kind, const LayoutRow& row);
};

// The kind's row, or null for a kind the table does not hold.
const BlockKindRow* blockKindRow(BlockKind kind);

// Lays blocks into one stage: its world, the layer their sprites go to, the window they are
// scaled for. Made where it is needed; it holds nothing of its own.
class BlockBuilder {
public:
    struct Stage {
        engine::Node* layer;
        b2World* world;
        engine::Size window;
        float sx, sy;  // the window over the design canvas
        int group;
        bool staticCirclesSound;
    };
    explicit BlockBuilder(const Stage& stage);

    // One catalogue row (design units, y down) with its kind's row of the table.
    void lay(const LayoutRow& row);

    // The factories: one block each, in window units, with the arguments their rows hand on.
    b2Body* square(double x, double y, double scale_x, double scale_y, double inv_x, double inv_y, int angle);
    b2Body* kinetic(double x, double y, double scale_x, double scale_y, double inv_x, double inv_y, int angle,
                    int velocity_x, int velocity_y);
    b2Body* dynamic(double x, double y, double scale_x, double scale_y, double inv_x, double inv_y, int angle,
                    float impulse_x, float impulse_y);
    b2Body* circle(double x, double y, double scale_x, double scale_y, float radius);
    b2Body* rotation(float x, float y, float scale_x, float scale_y, float inv_x, float inv_y, float speed,
                     float anchor_x, float anchor_y);
    b2Body* circleDynamic(double x, double y, double scale_x, double scale_y, float radius, float impulse_x,
                          float impulse_y);

    // What the factories build with.
    // The kind's sprite in the layer, tinted with the next colour draw.
    engine::Sprite* sprite(const BlockKindRow& kind, double x, double y, double scale_x, double scale_y);
    // A box body under `sprite`, sized to the drawn sprite; `inv_x`, `inv_y` undo the row's scale.
    b2Body* boxBody(const BlockKindRow& kind, engine::Sprite* sprite, double x, double y, double inv_x,
                    double inv_y, int angle);
    // A circle body under `sprite`, its radius in metres whatever the window.
    b2Body* circleBody(const BlockKindRow& kind, engine::Sprite* sprite, double x, double y, float radius);
    b2World& world() { return *stage_.world; }
    engine::Size window() const { return stage_.window; }
    float sx() const { return stage_.sx; }
    float sy() const { return stage_.sy; }

private:
    Stage stage_;
};
