// The animation of a layout file, as an action run on a node: its tracks drive nodes found by
// name below that node (depth first, the node itself included).
// Required for: the game's layout-file animations (goal character, stage intro, popups).
//
// At time t after gotoFrameAndPlay(start, loop) the timeline is at frame start + t × fps. Played
// once it stops at its last frame (and the action is done); looping, it wraps from the last frame
// to frame 0. Until gotoFrameAndPlay is called it changes nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/layout/LayoutDocument.h"

namespace engine {

class Node;

class Timeline : public Action {
public:
    // `source` names the file in log lines. An empty `data` makes a timeline that does nothing.
    static Timeline* create(std::shared_ptr<const TimelineData> data, const std::string& source);
    bool init(std::shared_ptr<const TimelineData> data, const std::string& source);

    void gotoFrameAndPlay(int startFrame, bool loop);
    float getCurrentFrame() const { return static_cast<float>(frame_); }
    bool isLooping() const { return loop_; }
    bool isPlaying() const { return playing_; }
    int getLength() const { return data_->length; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void stop() override;

private:
    struct BoundTrack {
        const TimelineTrack* track;
        Node* node;
        RefPtr<Node> hold;  // keeps a tracked descendant alive; empty for the target itself
    };
    void bindTracks();
    void apply();

    std::shared_ptr<const TimelineData> data_;
    std::string source_;
    std::vector<BoundTrack> bound_;
    int startFrame_ = 0;
    double elapsed_ = 0;  // seconds since gotoFrameAndPlay
    double frame_ = 0;
    bool playing_ = false;
    bool loop_ = false;
};

}  // namespace engine
