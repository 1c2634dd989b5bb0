// Draws the engine's frames into the page's canvas with WebGL.
// Required for: emscripten's WebGL context (GLES2 calls), engine/platform/Renderer.h,
// engine/resources/PictureInfo.h, web_pictures.js (the browser decodes the pictures).
//
// Window units are mapped onto the canvas with separate x and y factors (exact fit), as on the
// desktop. Quads are batched per texture into one draw call each. Each picture is decoded by
// the browser, off the main thread, no larger than the canvas: the folders given to prefetch()
// ahead of need, any other picture when it is first drawn. A frame that needs a picture still
// on its way is not drawn (the last frame stays up) rather than drawn without it. Source
// rectangles are in the art's declared pixels.
#pragma once

#include "engine/platform/Renderer.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace web {

// Makes a WebGL context on the canvas (CSS selector) current; false when the browser has none.
bool makeWebGLContext(const char* canvasSelector);
// The current context's canvas, in its own pixels.
engine::Size drawingBufferSize();

class WebRenderer : public engine::Renderer {
public:
    // Draws into the WebGL context current on the canvas; false from ready() when it could not
    // make its shader (the page says WebGL is missing). The shader compiles meanwhile: the
    // first ready() (or frame) waits for it, so the start asks as late as it can.
    explicit WebRenderer(engine::Size windowUnits);
    ~WebRenderer() override;
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;
    bool ready();
    // Decodes the pictures of these asset folders (or these pictures) ahead of need, in this
    // order, behind the pictures a frame waits for.
    void prefetch(const std::vector<std::string>& foldersOrPictures);

    void beginFrame() override;
    void drawPicture(const std::string& path, const engine::Rect& sourceInPicturePixels,
                     const engine::AffineTransform& contentToWindow, engine::Color3B tint,
                     float opacity) override;
    void fillRect(const engine::Rect& rectInContent, const engine::AffineTransform& contentToWindow,
                  engine::Color4B color, float opacity) override;
    void endFrame() override;
    bool preparesPictures() const override { return true; }
    void preparePicture(const std::string& path) override;

private:
    struct Vertex {
        float x, y;  // canvas pixels, origin top-left
        float u, v;
        std::uint8_t r, g, b, a;
    };
    struct Point {
        float x, y;
    };
    struct Texture {
        unsigned id = 0;  // 0: nothing to draw (a missing picture)
        float fileWidth = 0;  // the picture's declared size, which source rectangles are in
        float fileHeight = 0;
    };
    struct Batch {
        unsigned texture;
        std::size_t firstVertex;
        std::size_t vertices;
    };
    // Nothing (for now) while the picture is still being decoded: the frame is then held.
    const Texture& texture(const std::string& path);
    // The texture, null while the picture is still being decoded (its decoding then under way).
    const Texture* findTexture(const std::string& path);
    // A point in content units, mapped to the window, as canvas pixels.
    Point toPixels(const engine::AffineTransform& contentToWindow, engine::Vec2 content) const;
    void addQuad(unsigned texture, const Point corners[4], const Point uv[4], const std::uint8_t rgba[4]);
    void dropTextures();

    engine::Size windowUnits_;
    unsigned program_ = 0;
    unsigned vertexShader_ = 0, fragmentShader_ = 0;  // until the program is checked
    bool checked_ = false;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    int outputSizeUniform_ = -1;
    unsigned white_ = 0;  // a one-pixel texture for the filled rectangles
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    int texturesMadeForWidth_ = 0;
    int texturesMadeForHeight_ = 0;
    std::unordered_map<std::string, Texture> textures_;

    // The frame so far; drawn at endFrame (unless a picture was not ready).
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    bool waitingForPicture_ = false;
    bool clearedThisFrame_ = false;
};

}  // namespace web
