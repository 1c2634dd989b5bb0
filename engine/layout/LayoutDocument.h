// The contents of a layout file (docs/layout-files.md) as plain data, checked against the format.
// Required for: engine/layout/LayoutFile (builds nodes and timelines from it).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

enum class LayoutKind { Node, Sprite, Label };

struct LayoutNode {
    std::string name;
    LayoutKind kind = LayoutKind::Node;
    std::string picture;  // sprite
    std::string font;     // label
    std::string text;     // label
    Vec2 position;
    Vec2 anchor;  // the kind's default when not given
    Size size;    // plain node
    Vec2 scale{1, 1};
    float rotation = 0;
    std::uint8_t opacity = 255;
    bool visible = true;
    Color3B tint;
    std::vector<LayoutNode> children;
};

enum class TrackProperty { Position, Scale, Rotation, Opacity, Visible };
enum class Ease { Linear, EaseIn, EaseOut, EaseInOut, Step };

struct TimelineKey {
    int frame = 0;
    Vec2 value;  // x only for rotation and opacity; 1 or 0 for visible
    Ease ease = Ease::Linear;  // of the segment that starts at this key
};

struct TimelineTrack {
    std::string node;
    TrackProperty property = TrackProperty::Position;
    std::vector<TimelineKey> keys;
};

struct TimelineData {
    int fps = 60;
    int length = 1;
    std::vector<TimelineTrack> tracks;
};

struct LayoutDocument {
    LayoutNode root;
    // Shared with every timeline made from the file.
    std::shared_ptr<const TimelineData> timeline;
};

// Parses and checks a whole file; nullopt after one "LAYOUT: ..." log line naming `path`.
std::optional<LayoutDocument> parseLayoutDocument(std::string_view text, const std::string& path);

namespace layout_limits {
constexpr std::size_t kMaxFileBytes = 1u << 20;
constexpr int kMaxDepth = 32;
constexpr int kMaxNodes = 1024;
constexpr int kMaxTracks = 256;
constexpr int kMaxKeysPerTrack = 4096;
constexpr int kMaxFps = 240;
constexpr int kMaxLength = 36000;
}  // namespace layout_limits

// The value of an ease curve at t in [0, 1] (Step holds 0 until the next key).
float applyEase(Ease ease, float t);
// A track's value at a (fractional) frame: the first value before the first key, the last after
// the last key, eased in between. Visible always steps. Needs at least one key.
Vec2 sampleTrack(const TimelineTrack& track, float frame);

}  // namespace engine
