/*
 * Describes the running game as one JSON object, for comparing runs. dumpState takes time, audio
 * requests, host calls and log from the caller's RunState, and reads the rest from the Director
 * and the key-value store as they are at that moment. The scene tree is walked recursively by
 * dumpNode, which adds picture, text or enabled state where the node's class has them. Floats from
 * nodes and audio go through one helper, so that they print briefly and an infinity or NaN becomes
 * null.
 */
#include "apps/pondervale-headless/StateDump.h"

#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "engine/text/Label.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include <cxxabi.h>

namespace headless {
namespace {

// The float's shortest decimal form as a double: 0.2f is written 0.2, not 0.20000000298023224.
Json number(float value) {
    // JSON has no way to write infinity or NaN.
    if (!std::isfinite(value)) return Json(nullptr);
#if defined(__cpp_lib_to_chars)
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    double shortest = 0.0;
    // to_chars writes no terminating zero, so the text is read only up to `end`.
    std::from_chars(text, end, shortest);
    return error == std::errc{} ? Json(shortest) : Json(nullptr);
#else
    // A standard library without floating-point to_chars (the WebAssembly build's): the fewest
    // digits that read back as the same float.
    char text[32];
    // Nine significant digits are enough to tell any two floats apart, so the loop ends with an
    // exact form at the latest there. 0.25f fails with one digit and stops at two, "0.25".
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return Json(std::strtod(text, nullptr));
#endif
}

// What the node shows, for the content classes that show something.
void addContent(const engine::Node& node, Json& out) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) out["picture"] = sprite->getPicturePath();
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) out["text"] = label->getString();
    if (const auto* item = dynamic_cast<const engine::MenuItem*>(&node)) {
        // Stays null for an item that is not an image item; such an item gets "enabled" but no
        // "picture" here.
        const auto* image = dynamic_cast<const engine::MenuItemImage*>(item);
        // A toggle shows the picture of the item it has selected.
        if (const auto* toggle = dynamic_cast<const engine::MenuItemToggle*>(item)) {
            image = dynamic_cast<const engine::MenuItemImage*>(toggle->getSelectedItem());
        }
        if (image) out["picture"] = image->getCurrentPicture();
        out["enabled"] = item->isEnabled();
    }
}

}  // namespace

// Gives the node's actual class without namespaces, so an engine::Sprite passed as a Node reads
// "Sprite". If demangling fails, the raw type name is used instead.
std::string className(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, so it must be released with free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    std::size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

Json dumpNode(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    // A node's position is given in its parent's space, so the parent does the conversion; a
    // root's position is used as it is.
    const engine::Vec2 world =
        node.getParent() ? node.getParent()->convertToWorldSpace(node.getPosition()) : node.getPosition();
    // The content rectangle carried into world space and written as min x, min y, max x, max y.
    // "width" and "height" below stay the node's own untransformed size.
    const engine::Rect box = node.getNodeToWorldTransform().applyToRect(engine::Rect(0, 0, size.width, size.height));
    Json out;
    out["class"] = className(node);
    out["tag"] = node.getTag();
    out["name"] = node.getName();
    out["z"] = node.getLocalZOrder();
    out["x"] = number(node.getPositionX());
    out["y"] = number(node.getPositionY());
    out["world_x"] = number(world.x);
    out["world_y"] = number(world.y);
    out["box"] = Json::array({number(box.minX()), number(box.minY()), number(box.maxX()), number(box.maxY())});
    out["width"] = number(size.width);
    out["height"] = number(size.height);
    out["scale_x"] = number(node.getScaleX());
    out["scale_y"] = number(node.getScaleY());
    out["rotation"] = number(node.getRotation());
    out["opacity"] = node.getOpacity();
    const engine::Color3B color = node.getColor();
    out["color"] = {color.r, color.g, color.b};
    out["visible"] = node.isVisible();
    addContent(node, out);
    Json children = Json::array();
    // Children keep the order of getChildren, and a leaf gets an empty array, so the key is
    // present on every node.
    for (const engine::Node* child : node.getChildren()) children.push_back(dumpNode(*child));
    out["children"] = std::move(children);
    return out;
}

Json dumpStore(const engine::StoreEntries& entries) {
    // The entries are sorted and unique already: appended in one pass, not looked up key by key.
    Json out = Json::object();
    // Appending to the underlying container skips the search for an existing key that out[key]
    // would do, which is also why duplicates would not be noticed here.
    auto& object = out.get_ref<Json::object_t&>();
    object.reserve(entries.size());
    for (const auto& [key, value] : entries) {
        if (value.kind == engine::StoreValue::Kind::Boolean) {
            // The store value is held as a number, so a Boolean is converted to print as true or
            // false, distinct from an Integer 1 or 0.
            object.emplace_back(key, value.value != 0);
        } else {
            object.emplace_back(key, value.value);
        }
    }
    return out;
}

Json dumpAudio(const std::vector<AudioRequest>& requests) {
    Json out = Json::array();
    for (const AudioRequest& r : requests) {
        Json entry;
        entry["request"] = requestName(r.kind);
        // Only the fields that mean something for the kind are written; StopAllEffects has just
        // its "request".
        switch (r.kind) {
            case AudioRequest::Kind::PlayMusic:
                entry["path"] = r.path;
                entry["loop"] = r.loop;
                break;
            case AudioRequest::Kind::StopMusic:
                entry["keep_loaded"] = r.keepLoaded;
                break;
            case AudioRequest::Kind::SetMusicVolume:
                entry["volume"] = number(r.volume);
                break;
            case AudioRequest::Kind::PlayEffect:
                entry["path"] = r.path;
                entry["loop"] = r.loop;
                entry["pitch"] = number(r.pitch);
                entry["pan"] = number(r.pan);
                entry["gain"] = number(r.gain);
                break;
            case AudioRequest::Kind::StopAllEffects:
                break;
        }
        out.push_back(std::move(entry));
    }
    return out;
}

Json dumpHostCalls(const std::vector<HostCall>& calls) {
    Json out = Json::array();
    for (const HostCall& call : calls) {
        Json arguments = Json::array();
        for (const engine::HostValue& v : call.arguments) {
            // The generic lambda receives the variant's actual type, so each argument becomes the
            // matching JSON type.
            std::visit([&](auto value) { arguments.push_back(value); }, v);
        }
        Json entry;
        entry["class"] = call.className;
        entry["method"] = call.methodName;
        entry["signature"] = call.signature;
        entry["arguments"] = std::move(arguments);
        // null marks a call without a result, which keeps it apart from a result such as false or
        // 0.
        entry["result"] = call.result ? Json(*call.result) : Json(nullptr);
        out.push_back(std::move(entry));
    }
    return out;
}

Json dumpState(const RunState& run) {
    engine::Director& director = engine::Director::getInstance();
    engine::Scene* scene = director.getRunningScene();
    // During a fade, report the scene that is coming in.
    if (auto* fade = dynamic_cast<engine::Transition*>(scene)) scene = fade->getIncomingScene();
    Json out;
    out["time"] = run.time;
    out["frame"] = director.getFrameCount();
    if (scene == nullptr) {
        out["scene"] = nullptr;
    } else {
        // Named after the scene's first child, or after the scene itself when it has none.
        out["scene"] = className(scene->getChildren().empty() ? *scene : *scene->getChildren().front());
    }
    // Still true during a fade, although "scene" and "tree" then describe the incoming scene.
    out["transition"] = director.isInTransition();
    out["paused"] = director.isPaused();
    out["store"] = dumpStore(engine::KeyValueStore::getInstance().entries());
    out["tree"] = scene ? dumpNode(*scene) : Json(nullptr);
    out["audio"] = dumpAudio(run.audio);
    out["host_calls"] = dumpHostCalls(run.hostCalls);
    out["log"] = run.log;
    return out;
}

}  // namespace headless
