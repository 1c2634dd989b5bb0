/*
 * Turns layout JSON into checked data and computes animated values from it. parseLayoutDocument
 * limits the size, parses the text and lets DocumentReader walk the tree, where each step returns
 * false at the first problem and the callers pass that up unchanged. A rejected file gives one log
 * line and no document. sampleTrack works on the finished tracks without checking them again: it
 * depends on the reader having refused empty tracks and keys out of order.
 */
#include "engine/layout/LayoutDocument.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {

using nlohmann::json;
using namespace layout_limits;

// Walks the JSON tree once; the first problem stops it and is kept for the log line.
class DocumentReader {
public:
    // May leave the output half filled on failure, so the caller must drop it then.
    bool readDocument(const json& top, LayoutDocument& out) {
        if (!top.is_object()) return fail("the file", "must be an object");
        auto version = top.find("layout");
        int number = 0;
        // Numbers are compared by value, so 1.0 is accepted as well as 1.
        if (version == top.end() || !integer(*version, number) || number != 1) return fail("layout", "must be 1");
        auto root = top.find("root");
        if (root == top.end()) return fail("root", "is missing");
        if (!readNode(*root, "root", 1, out.root)) return false;
        auto timeline = top.find("timeline");
        if (timeline != top.end()) {
            auto data = std::make_shared<TimelineData>();
            if (!readTimeline(*timeline, *data)) return false;
            // Attached only once it has been read in full; a layout without a timeline leaves the
            // pointer as it was.
            out.timeline = std::move(data);
        }
        return true;
    }

    const std::string& error() const { return error_; }

private:
    // Returns false so that a check can record its message and leave in one statement. The path
    // comes first, as in "root.children[2].size has the wrong type or value".
    bool fail(const std::string& where, const std::string& what) {
        error_ = where + " " + what;
        return false;
    }

    static bool finite(const json& value, float& out) {
        if (!value.is_number()) return false;
        double number = value.get<double>();
        // The bound lies well inside the range of float, so the narrowing below cannot overflow.
        if (!std::isfinite(number) || std::fabs(number) > 1e30) return false;
        out = static_cast<float>(number);
        return true;
    }
    static bool integer(const json& value, int& out) {
        if (!value.is_number()) return false;
        double number = value.get<double>();
        // Accepts whole values however they are written: 24.0 passes and 24.5 does not. The 1e9
        // bound keeps the conversion within a 32-bit int.
        if (!std::isfinite(number) || number != std::floor(number) || std::fabs(number) > 1e9) return false;
        out = static_cast<int>(number);
        return true;
    }
    // x may already be written when y fails, so the output counts only when this returns true.
    static bool pair(const json& value, Vec2& out) {
        return value.is_array() && value.size() == 2 && finite(value[0], out.x) && finite(value[1], out.y);
    }
    static bool byteValue(const json& value, std::uint8_t& out) {
        float number = 0;
        if (!finite(value, number) || number < 0 || number > 255) return false;
        // The range is checked before rounding, so the result fits a byte: 127.6 becomes 128,
        // while 255.2 has already been refused.
        out = static_cast<std::uint8_t>(std::lround(number));
        return true;
    }

    // Reads a node and, by recursion, its children. The root has depth 1, and nodeCount_ runs on
    // over the whole tree, so many small branches count together against the node limit.
    bool readNode(const json& value, const std::string& where, int depth, LayoutNode& out) {
        // Checked on entry, which bounds the recursion before the next level is read.
        if (depth > kMaxDepth) return fail(where, "is nested deeper than " + std::to_string(kMaxDepth) + " levels");
        if (++nodeCount_ > kMaxNodes) return fail(where, "is beyond the limit of " + std::to_string(kMaxNodes) + " nodes");
        if (!value.is_object()) return fail(where, "must be an object");

        // Read ahead of the other fields because it decides which of them apply and what the
        // default anchor is.
        auto kind = value.find("kind");
        if (kind == value.end() || !kind->is_string()) return fail(where + ".kind", "must be node, sprite or label");
        const std::string& kindName = kind->get_ref<const std::string&>();
        if (kindName == "node") {
            out.kind = LayoutKind::Node;
        } else if (kindName == "sprite") {
            out.kind = LayoutKind::Sprite;
        } else if (kindName == "label") {
            out.kind = LayoutKind::Label;
        } else {
            return fail(where + ".kind", "must be node, sprite or label");
        }
        // Must be set before the loop, or it would overwrite an anchor given in the file.
        out.anchor = out.kind == LayoutKind::Node ? Vec2(0, 0) : Vec2(0.5f, 0.5f);

        // A key that matches no branch is skipped without an error. That includes a key meant for
        // another kind, such as "size" on a sprite.
        for (const auto& [key, field] : value.items()) {
            const std::string at = where + "." + key;
            bool good = true;
            if (key == "name") {
                good = field.is_string();
                if (good) out.name = field.get<std::string>();
            } else if (key == "picture" && out.kind == LayoutKind::Sprite) {
                good = field.is_string() && !field.get_ref<const std::string&>().empty();
                if (good) out.picture = field.get<std::string>();
            } else if (key == "font" && out.kind == LayoutKind::Label) {
                good = field.is_string() && !field.get_ref<const std::string&>().empty();
                if (good) out.font = field.get<std::string>();
            } else if (key == "text" && out.kind == LayoutKind::Label) {
                good = field.is_string();
                if (good) out.text = field.get<std::string>();
            } else if (key == "position") {
                good = pair(field, out.position);
            } else if (key == "anchor") {
                good = pair(field, out.anchor);
            } else if (key == "size" && out.kind == LayoutKind::Node) {
                Vec2 size;
                good = pair(field, size) && size.x >= 0 && size.y >= 0;
                out.size = Size(size.x, size.y);
            } else if (key == "scale") {
                good = pair(field, out.scale);
            } else if (key == "rotation") {
                good = finite(field, out.rotation);
            } else if (key == "opacity") {
                good = byteValue(field, out.opacity);
            } else if (key == "visible") {
                good = field.is_boolean();
                if (good) out.visible = field.get<bool>();
            } else if (key == "tint") {
                good = field.is_array() && field.size() == 3 && byteValue(field[0], out.tint.r) &&
                       byteValue(field[1], out.tint.g) && byteValue(field[2], out.tint.b);
            } else if (key == "children") {
                if (!field.is_array()) return fail(at, "must be an array");
                // Sized once before the recursion, so the references to the elements stay valid
                // while they are filled.
                out.children.resize(field.size());
                for (std::size_t i = 0; i < field.size(); ++i) {
                    // Returns directly, because the child has already stored the more exact path
                    // of the problem.
                    if (!readNode(field[i], at + "[" + std::to_string(i) + "]", depth + 1, out.children[i])) return false;
                }
            }
            if (!good) return fail(at, "has the wrong type or value");
        }
        // Required fields are checked after the loop, which sees only keys that are present; an
        // empty string was refused there already.
        if (out.kind == LayoutKind::Sprite && out.picture.empty()) return fail(where + ".picture", "is missing");
        if (out.kind == LayoutKind::Label && out.font.empty()) return fail(where + ".font", "is missing");
        return true;
    }

    bool readTimeline(const json& value, TimelineData& out) {
        if (!value.is_object()) return fail("timeline", "must be an object");
        auto fps = value.find("fps");
        if (fps == value.end() || !integer(*fps, out.fps) || out.fps < 1 || out.fps > kMaxFps) {
            return fail("timeline.fps", "must be a whole number from 1 to " + std::to_string(kMaxFps));
        }
        auto length = value.find("length");
        if (length == value.end() || !integer(*length, out.length) || out.length < 1 || out.length > kMaxLength) {
            return fail("timeline.length", "must be a whole number from 1 to " + std::to_string(kMaxLength));
        }
        auto tracks = value.find("tracks");
        if (tracks == value.end() || !tracks->is_array()) return fail("timeline.tracks", "must be an array");
        // Checked before the resize, so an oversized list is refused without allocating its
        // tracks.
        if (tracks->size() > static_cast<std::size_t>(kMaxTracks)) {
            return fail("timeline.tracks", "has more than " + std::to_string(kMaxTracks) + " tracks");
        }
        out.tracks.resize(tracks->size());
        for (std::size_t i = 0; i < tracks->size(); ++i) {
            if (!readTrack((*tracks)[i], "timeline.tracks[" + std::to_string(i) + "]", out.tracks[i])) return false;
        }
        return true;
    }

    // Reads the node name, then the property, then the keys; the property has to come before the
    // keys, since it decides what a key's value looks like. The name is not looked up in the node
    // tree here.
    bool readTrack(const json& value, const std::string& where, TimelineTrack& out) {
        if (!value.is_object()) return fail(where, "must be an object");
        auto node = value.find("node");
        if (node == value.end() || !node->is_string() || node->get_ref<const std::string&>().empty()) {
            return fail(where + ".node", "must name a node");
        }
        out.node = node->get<std::string>();
        static const std::pair<const char*, TrackProperty> properties[] = {
            {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale},
            {"rotation", TrackProperty::Rotation}, {"opacity", TrackProperty::Opacity},
            {"visible", TrackProperty::Visible}};
        auto property = value.find("property");
        // Stays false for a missing property, one that is not a string and an unknown name, so the
        // three share one message.
        bool known = false;
        if (property != value.end() && property->is_string()) {
            for (const auto& [name, kind] : properties) {
                if (*property == name) {
                    out.property = kind;
                    known = true;
                }
            }
        }
        if (!known) return fail(where + ".property", "must be position, scale, rotation, opacity or visible");
        auto keys = value.find("keys");
        if (keys == value.end() || !keys->is_array() || keys->empty()) return fail(where + ".keys", "must be a non-empty array");
        if (keys->size() > static_cast<std::size_t>(kMaxKeysPerTrack)) {
            return fail(where + ".keys", "has more than " + std::to_string(kMaxKeysPerTrack) + " keys");
        }
        out.keys.resize(keys->size());
        for (std::size_t i = 0; i < keys->size(); ++i) {
            std::string at = where + ".keys[" + std::to_string(i) + "]";
            if (!readKey((*keys)[i], at, out.property, out.keys[i])) return false;
            // Frames must rise strictly: 0, 10, 10 is refused at the third key. sampleTrack
            // searches by this order and divides by the distance between neighbours, which equal
            // frames would make zero.
            if (i > 0 && out.keys[i].frame <= out.keys[i - 1].frame) return fail(at + ".frame", "must come after the previous key");
        }
        return true;
    }

    // Values of all properties share one Vec2: position and scale fill both parts, the others only
    // x.
    bool readKey(const json& value, const std::string& where, TrackProperty property, TimelineKey& out) {
        if (!value.is_object()) return fail(where, "must be an object");
        auto frame = value.find("frame");
        // The frame is held to the general limit, not to the length of this timeline.
        if (frame == value.end() || !integer(*frame, out.frame) || out.frame < 0 || out.frame > kMaxLength) {
            return fail(where + ".frame", "must be a whole number from 0 to " + std::to_string(kMaxLength));
        }
        auto field = value.find("value");
        bool good = field != value.end();
        if (good) {
            switch (property) {
                case TrackProperty::Position:
                case TrackProperty::Scale: good = pair(*field, out.value); break;
                case TrackProperty::Rotation: good = finite(*field, out.value.x); break;
                // Unlike a node's opacity this stays a fraction: 127.5 is kept as it is.
                case TrackProperty::Opacity: good = finite(*field, out.value.x) && out.value.x >= 0 && out.value.x <= 255; break;
                case TrackProperty::Visible:
                    good = field->is_boolean();
                    if (good) out.value.x = field->get<bool>() ? 1.0f : 0.0f;
                    break;
            }
        }
        if (!good) return fail(where + ".value", "has the wrong type for the property");
        static const std::pair<const char*, Ease> eases[] = {{"linear", Ease::Linear},
                                                             {"ease_in", Ease::EaseIn},
                                                             {"ease_out", Ease::EaseOut},
                                                             {"ease_in_out", Ease::EaseInOut},
                                                             {"step", Ease::Step}};
        // Optional: without it the key keeps the ease it was created with, but a name that is not
        // in the table is an error.
        auto ease = value.find("ease");
        if (ease != value.end()) {
            bool known = false;
            if (ease->is_string()) {
                for (const auto& [name, kind] : eases) {
                    if (*ease == name) {
                        out.ease = kind;
                        known = true;
                    }
                }
            }
            if (!known) return fail(where + ".ease", "must be linear, ease_in, ease_out, ease_in_out or step");
        }
        // Overrides the ease from the file, so visibility jumps between 0 and 1 and has no values
        // between. An unknown name has still been refused above.
        if (property == TrackProperty::Visible) out.ease = Ease::Step;
        return true;
    }

    std::string error_;
    int nodeCount_ = 0;
};

}  // namespace

std::optional<LayoutDocument> parseLayoutDocument(std::string_view text, const std::string& path) {
    // Tested before parsing, so an oversized text costs no parsing work or memory.
    if (text.size() > kMaxFileBytes) {
        log("LAYOUT: '%s' is rejected: larger than %zu bytes", path.c_str(), kMaxFileBytes);
        return std::nullopt;
    }
    json top;
    // The parser reports bad syntax by throwing; catching it here turns that into the same empty
    // result as the other rejections.
    try {
        top = json::parse(text.begin(), text.end());
    } catch (const json::exception& error) {
        log("LAYOUT: '%s' is rejected: not valid JSON (%s)", path.c_str(), error.what());
        return std::nullopt;
    }
    LayoutDocument document;
    DocumentReader reader;
    if (!reader.readDocument(top, document)) {
        log("LAYOUT: '%s' is rejected: %s", path.c_str(), reader.error().c_str());
        return std::nullopt;
    }
    return document;
}

// Maps progress t, from 0 to 1, to the share of the way covered. At t = 0.5 ease-in gives 0.25 and
// ease-out 0.75. Ease-in-out gives 0.125 at 0.25 and 0.875 at 0.75, and its two halves meet at
// 0.5. Step stays at 0, which holds the earlier key's value until the next key is reached.
float applyEase(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::EaseIn: return t * t;
        case Ease::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::EaseInOut: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::Step: return 0.0f;
    }
    return t;
}

// Needs at least one key, since front and back are undefined on an empty vector. Before the first
// key and after the last the value is held. With keys (0, 0) at frame 10 and (100, 0) at frame 20,
// frame 15 gives x = 50 when linear and 25 with ease-in.
Vec2 sampleTrack(const TimelineTrack& track, float frame) {
    const auto& keys = track.keys;
    if (frame <= static_cast<float>(keys.front().frame)) return keys.front().value;
    if (frame >= static_cast<float>(keys.back().frame)) return keys.back().value;
    // The first key after `frame`; keys are in increasing frame order.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](float f, const TimelineKey& key) { return f < static_cast<float>(key.frame); });
    // Both neighbours exist: the returns above leave only frames strictly between the first and
    // the last key. A frame exactly on a key takes that key as `from` with t = 0, so a step
    // changes on the key's own frame.
    const TimelineKey& from = *(next - 1);
    const TimelineKey& to = *next;
    float t = (frame - static_cast<float>(from.frame)) / static_cast<float>(to.frame - from.frame);
    // The earlier key's ease shapes the stretch that follows it, so the ease of the last key has
    // no effect.
    float eased = applyEase(from.ease, t);
    return from.value + (to.value - from.value) * eased;
}

}  // namespace engine
