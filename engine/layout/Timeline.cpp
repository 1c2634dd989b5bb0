#include "engine/layout/Timeline.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// std::fmod(frame, length), to the bit, without its long division: the number of whole turns is
// guessed and put right by the sign of the fused remainder, which is exact once it is right.
// Odd values (negative, not a number, turns past a double's whole numbers) take std::fmod.
double wrapFrame(double frame, double length) {
    if (!(length > 0) || !(frame >= 0) || !(frame < length * 0x1p52)) return std::fmod(frame, length);
    if (frame < length) return frame;
    double turns = std::trunc(frame / length);
    for (;;) {
        const double rest = std::fma(-turns, length, frame);
        if (rest < 0) {
            turns -= 1;
        } else if (rest >= length) {
            turns += 1;
        } else {
            return rest;
        }
    }
}

}  // namespace

Timeline* Timeline::create(std::shared_ptr<const TimelineData> data, const std::string& source) {
    return makeAutoreleased<Timeline>(std::move(data), source);
}

bool Timeline::init(std::shared_ptr<const TimelineData> data, const std::string& source) {
    // data_ is never null after this, so the other methods read it unchecked. The default has no
    // tracks and a length of 1 at 60 fps, so played once it still finishes, after 1/60 second.
    data_ = data ? std::move(data) : std::make_shared<const TimelineData>();
    source_ = source;
    return true;
}

void Timeline::gotoFrameAndPlay(int startFrame, bool loop) {
    startFrame_ = std::clamp(startFrame, 0, data_->length);
    elapsed_ = 0;
    frame_ = startFrame_;
    playing_ = true;
    loop_ = loop;
    // The last frame and frame 0 are the same point of a loop. startFrame_ can stay at the length,
    // as step() wraps it away: with length 60 and start 60, 30 frames later gives 90, which wraps
    // to 30.
    if (loop_ && frame_ >= data_->length) frame_ = 0;
    // Show the start frame at once, not one step late.
    if (target_) apply();
}

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    bindTracks();
    if (playing_) apply();
}

// Nodes added or renamed after this call are not picked up until the action starts again.
void Timeline::bindTracks() {
    bound_.clear();
    std::set<std::string> reported;
    for (const TimelineTrack& track : data_->tracks) {
        Node* node = target_->findDescendantByName(track.node);
        if (!node) {
            // Several tracks may name the same missing node; the set limits that to one log line
            // per name and start.
            if (reported.insert(track.node).second) {
                log("LAYOUT: '%s' timeline: no node named '%s' below '%s', its track is skipped", source_.c_str(),
                    track.node.c_str(), target_->getName().c_str());
            }
            continue;
        }
        // The track pointer refers into data_, which this timeline keeps alive.
        bound_.push_back({&track, node, node == target_ ? RefPtr<Node>() : RefPtr<Node>(node)});
    }
}

void Timeline::step(float dt) {
    if (!playing_ || isDone()) return;
    elapsed_ += dt;
    // From the start frame, so the frame does not drift by adding up rounded steps.
    double frame = startFrame_ + elapsed_ * data_->fps;
    const auto length = static_cast<double>(data_->length);
    frame_ = loop_ ? wrapFrame(frame, length) : std::min(frame, length);
    apply();
}

// False until playback is started, so a timeline that waits for gotoFrameAndPlay() does not count
// as finished.
bool Timeline::isDone() const { return playing_ && !loop_ && frame_ >= data_->length; }

void Timeline::stop() {
    // Letting the held nodes go may free them; the action manager keeps this timeline alive meanwhile.
    bound_.clear();
    Action::stop();
}

void Timeline::apply() {
    const float frame = static_cast<float>(frame_);
    for (const BoundTrack& bound : bound_) {
        Vec2 value = sampleTrack(*bound.track, frame);
        Node* node = bound.node;
        switch (bound.track->property) {
            case TrackProperty::Position: node->setPosition(value); break;
            case TrackProperty::Scale: node->setScale(value.x, value.y); break;
            case TrackProperty::Rotation: node->setRotation(value.x); break;
            case TrackProperty::Opacity:
                // Clamped before narrowing, since 300 would otherwise wrap to 44; rounding turns
                // 127.5 into 128 instead of cutting it to 127.
                node->setOpacity(static_cast<std::uint8_t>(std::lround(std::clamp(value.x, 0.0f, 255.0f))));
                break;
            case TrackProperty::Visible: node->setVisible(value.x >= 0.5f); break;
        }
    }
}

}  // namespace engine
