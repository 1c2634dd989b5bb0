// The window the game draws into: its frame size in pixels and the design resolution the game
// lays itself out in. Exact fit stretches the design area over the whole frame with separate
// x and y factors (no border, no cropping).
// Required for: Director (window size), drawing and input backends (unit conversion).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <string>

namespace engine {

enum class ResolutionPolicy { ExactFit };

class View : public Ref {
public:
    // A view whose design resolution starts equal to its frame size.
    static View* create(const std::string& name, Size framePixels);
    bool init(const std::string& name, Size framePixels);

    const std::string& getName() const { return name_; }
    void setFrameSize(Size framePixels) { frameSize_ = framePixels; }
    Size getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // Frame pixels per window unit.
    float getScaleX() const;
    float getScaleY() const;
    // A frame pixel measured from the top-left corner (as windowing systems report touches) to
    // window units measured from the bottom-left.
    Vec2 frameToWindow(Vec2 framePixelFromTop) const;

private:
    std::string name_;
    Size frameSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
};

}  // namespace engine
