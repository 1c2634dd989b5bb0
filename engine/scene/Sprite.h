// A node that shows a picture file. Its content size is the picture's size in pixels as the file
// declares it (read from the header), whatever resolution a backend draws it at.
#pragma once

#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Sprite : public Node {
public:
    // A missing or broken picture gives a 0 × 0 sprite (and one "IMAGE: ..." log line).
    static Sprite* create(const std::string& picturePath);
    // A sprite without a picture.
    static Sprite* create();
    bool init() override;
    bool init(const std::string& picturePath);

    const std::string& getPicturePath() const { return picturePath_; }
    // Shows another picture; the content size follows it.
    void setPicture(const std::string& picturePath);

    void draw(Renderer& renderer, const AffineTransform& nodeToWindow, float opacity) override;

private:
    std::string picturePath_;
    Size pictureSize_;
};

}  // namespace engine
