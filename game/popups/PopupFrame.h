// The frame every popup is built on: a transparent colour layer over the host scene with the
// dimming, the optional container, the modal base button, the pictures and buttons placed on the
// 1440 × 2560 design canvas, the entrance animations and the coded posts on the popup's channel.
// Required for: engine ColorLayer, Sprite, Menu, actions, layout files, touch listeners (the frame
// is modal from its first frame); AudioManager; Channels; PopupSpecs (each popup's row).
//
// A popup never removes itself from its host: it posts a code and the host's handler does the
// rest. Only the buttons that lead away (main, stage, continue of the pause popup) first detach
// the popup from its scene object, so nothing of it is used after their post.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/ColorLayer.h"
#include "game/popups/PopupSpecs.h"
#include "game/progress/Channels.h"

#include <cstdint>
#include <string>

namespace engine {
class Label;
class Menu;
class MenuItem;
class Node;
class Scene;
class Sprite;
}  // namespace engine

class PopupFrame : public engine::ColorLayer {
public:
    // Wraps a freshly created popup in a scene object; the host adds that object as a child.
    // Null when the popup could not be created.
    static engine::Scene* wrapInScene(PopupFrame* popup);

    // The popup's row in PopupSpecs.h: its folder, its channel, the files it loads.
    const PopupSpec& spec() const { return *spec_; }

protected:
    // The colour layer with `color` (transparent for all but the intro), then the window size
    // and the design scales, for the popup class `popupName`. False when the class has no row in
    // PopupSpecs.h (logged) or the colour layer cannot be initialised.
    bool initFrame(const char* popupName, engine::Color4B color = engine::Color4B{0, 0, 0, 0});
    // The popup's folder, "pop_name/".
    const std::string& folder() const { return folder_; }

    // A design point (1440 × 2560 canvas) in window units.
    engine::Vec2 at(float designX, float designY) const;

    // Drawn under everything else: add it first.
    void addDimming(std::uint8_t alpha);
    // The layer that pop-in and drop-in move; content goes into it.
    engine::Node* addContainer();

    // A card popup: the dimming, then a container with the base button and the card's
    // "background.png" in the middle.
    struct Card {
        engine::Node* container;
        engine::Sprite* background;
    };
    Card addCard(std::uint8_t dimming, int baseTag);

    // A scaled two-image button of the popup's folder: `stem` + "_0.png" / "_1.png", bound to
    // menuCallback.
    engine::MenuItem* makeButton(const std::string& stem, int tag);
    // The button alone in its own menu at a design point.
    engine::Menu* addButton(engine::Node* parent, engine::MenuItem* button, engine::Vec2 designPoint, int z = 0);
    // The modal button over the whole canvas: it takes every touch that misses the buttons above.
    void addBaseButton(engine::Node* parent, int tag);
    // A scaled picture of the popup's folder at a design point.
    engine::Sprite* addPicture(engine::Node* parent, const std::string& file, engine::Vec2 designPoint, int z = 0);
    // A layout file of the popup's folder at a design point, scaled by `scale` × (sx, sy), its
    // timeline played once.
    engine::Node* playLayout(engine::Node* parent, const std::string& file, engine::Vec2 designPoint, float scale,
                             int z);

    // The amount of balls in "fonts/basic.fnt", centred, scaled by `scale` × (sx, sy), in full.
    engine::Label* addAmountLabel(engine::Node* parent, engine::Vec2 designPoint, float scale, engine::Color3B color,
                                  int amount);

    // Plays the timeline of the layout file once from frame 0 on `node`; the timeline finds its
    // animated parts by name below that node.
    static void playTimeline(engine::Node* node, const std::string& path);

    // Entrance animations.
    void popIn(engine::Node* container);
    void dropIn(engine::Node* container);
    void growDown();

    // The yellow "+n" / "-n" label rising towards the top bar's ball counter.
    void showBallChange(char sign, int amount);

    static void playSound(const char* path);
    // A code of the channel's own type; another channel's does not compile.
    template <class Code>
    static void post(CodedChannel<Code> channel, std::type_identity_t<Code> code) {
        Channel::post(channel, code);
    }
    // Detaches the popup from its scene object with clean-up, then posts: the host may drop the
    // scene object during the post, and nothing of the popup runs afterwards.
    template <class Code>
    void leaveAndPost(CodedChannel<Code> channel, std::type_identity_t<Code> code) {
        removeFromParentAndCleanup(true);
        Channel::post(channel, code);
    }

    // The one button callback of each popup: tells the buttons apart by their tags.
    virtual void menuCallback(engine::Ref* sender) = 0;

    engine::Size win_size;
    float sx = 0.0f;
    float sy = 0.0f;

private:
    // Every touch in the window that no button of the popup takes ends here, from the first
    // frame on, whatever the entrance.
    void swallowWindowTouches();

    const PopupSpec* spec_ = nullptr;
    std::string folder_;
};
