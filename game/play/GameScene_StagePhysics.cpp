// The stage's world: settings, the ground, and what each frame step shows of it (the pictures
// following their bodies, the bounce sounds).
#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Sprite.h"
#include "game/audio/AudioManager.h"
#include "game/play/GameScene_Stage.h"
#include "game/play/StageWorld.h"

namespace {

constexpr float kPixelsPerMetre = StageWorld::kPixelsPerMetre;

engine::Node* nodeOf(b2Body* body) { return StageWorld::nodeOf(body); }

}  // namespace

void GameScene_Stage::init_world() { world = std::make_unique<StageWorld>(); }

void GameScene_Stage::init_world_base() {
    engine::Sprite* ground = engine::Sprite::create("game/ground.png");
    const engine::Size size = ground->getContentSize();
    ground->setPosition(win_size.width / 2, size.height * sy / 2);
    ground->setScale(sx, sy);
    ground->setTag(kBlockTag);
    addChild(ground, 1);

    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(win_size.width / 2 / kPixelsPerMetre, (size.height / 2 / kPixelsPerMetre) * sy);
    def.angle = 0.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(ground);
    b2Body* body = world->physics().CreateBody(&def);

    b2PolygonShape box;
    box.SetAsBox(size.width * sx / 2 / kPixelsPerMetre, size.height * sy / 2 / kPixelsPerMetre);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 1.0f;
    fixture.friction = 0.0f;
    fixture.restitution = 1.0f;
    body->CreateFixture(&fixture);
}

void GameScene_Stage::syncSprites() {
    for (b2Body* body = world->physics().GetBodyList(); body; body = body->GetNext()) {
        // Nothing moves a static body (no SetTransform) nor its picture: one placing is enough.
        if (fixed_sprites_placed_ && body->GetType() == b2_staticBody) continue;
        if (body->GetType() == b2_kinematicBody) {
            if (rules_.bounceKineticBodies) {
                // Glide sideways only, and turn back once the centre has left the screen.
                const float x = body->GetPosition().x * kPixelsPerMetre;
                float vx = body->GetLinearVelocity().x;
                if (x < 0.0f) vx = 5.0f;
                else if (x > win_size.width) vx = -5.0f;
                body->SetLinearVelocity(b2Vec2(vx, 0.0f));
            } else {
                engine::log("kinetic");
            }
        }
        // Box2D leaves a sleeping body where it lay, and its picture was put there when it fell
        // asleep (nothing else moves a block's or the ball's picture once it has a body).
        if (body->GetType() == b2_dynamicBody && !body->IsAwake()) continue;
        engine::Node* node = nodeOf(body);
        if (!node) continue;
        const b2Vec2 p = body->GetPosition();
        node->setPosition(p.x * kPixelsPerMetre, p.y * kPixelsPerMetre);
        node->setRotation(static_cast<float>(-(body->GetAngle() * 57.29578)));
    }
    fixed_sprites_placed_ = true;
}

void GameScene_Stage::playBounceSounds() {
    // One sound per frame for each ball touching at least one block, however many it touches.
    std::vector<b2Body*> bouncing;
    auto note = [&bouncing](b2Body* body) {
        if (std::find(bouncing.begin(), bouncing.end(), body) == bouncing.end()) bouncing.push_back(body);
    };
    for (const MyContact& contact : world->contacts().contacts) {
        b2Body* a = contact.fixture_a->GetBody();
        b2Body* b = contact.fixture_b->GetBody();
        const engine::Node* nodeA = nodeOf(a);
        const engine::Node* nodeB = nodeOf(b);
        if (!nodeA || !nodeB) continue;
        if (nodeA->getTag() == kBlockTag && nodeB->getTag() == kBallTag) note(b);
        else if (nodeA->getTag() == kBallTag && nodeB->getTag() == kBlockTag) note(a);
    }
    for (std::size_t i = 0; i < bouncing.size(); ++i) {
        AudioManager::getAudioInstance()->playSoundEffect("sound/ball.wav");
    }
    if (!bouncing.empty()) engine::Platform::haptics().pulse(engine::HapticMoment::Bounce);
}
