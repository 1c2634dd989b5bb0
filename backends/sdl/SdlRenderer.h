// Draws the engine's frames with an SDL_Renderer (a window's, or a software one for screenshots).
// Required for: SDL2, engine/platform/Renderer.h, engine/resources/TextureCache.h.
//
// Window units are mapped onto the renderer's output through a Viewport: the picture keeps its
// shape, centred, with bars of one colour around it; nothing is drawn on the bars.
// Quads are batched per texture and sent with SDL_RenderGeometry; on SDL's software renderer,
// whose triangles are slow, an upright quad is a plain scaled copy instead. Pictures are uploaded once per
// path, no larger than the output needs (a 1440 x 2560 background on a 288 x 512 window keeps
// 288 x 512 pixels) and without their transparent margins (a popup's full-screen base picture
// holds nothing at all); the sizes the game reads never come from these copies. A wholly opaque
// texture drawn at full opacity is drawn without blending.
#pragma once

#include "backends/sdl/PicturePrefetch.h"
#include "backends/sdl/Viewport.h"
#include "engine/platform/Renderer.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace sdl {

class SdlRenderer : public engine::Renderer {
public:
    SdlRenderer(SDL_Renderer* renderer, engine::Size windowUnits);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame() override;
    void drawPicture(const std::string& path, const engine::Rect& sourceInPicturePixels,
                     const engine::AffineTransform& contentToWindow, engine::Color3B tint,
                     float opacity) override;
    void fillRect(const engine::Rect& rectInContent, const engine::AffineTransform& contentToWindow,
                  engine::Color4B color, float opacity) override;
    // Sends what is batched; presenting (or reading the pixels back) is the caller's.
    void endFrame() override;
    // With a prefetch set, the pictures a fade's incoming scene will draw are queued for decoding
    // (those already textures or queued are left alone).
    bool preparesPictures() const override { return prefetch_ != nullptr; }
    void preparePicture(const std::string& path) override;

    // Window point to output pixel (origin top-left), as the quads are placed.
    SDL_FPoint toPixels(engine::Vec2 windowPoint) const { return viewport_.toPixels(windowPoint); }
    // Where the picture sits in the output, as of the last frame begun.
    const Viewport& viewport() const { return viewport_; }
    engine::Size windowUnits() const { return windowUnits_; }
    // Pictures decoded ahead of need (null: each is decoded when first drawn). Not owned.
    void setPrefetch(PicturePrefetch* prefetch) { prefetch_ = prefetch; }
    // Uploads pictures the prefetch has ready (between frames, so a scene's first frame finds its
    // textures made): about `maxBytes` of their pixels, in bands of whole rows, so a big picture
    // may take several calls (one drawn before it is done is finished then). False when nothing
    // was ready.
    bool uploadPrepared(std::size_t maxBytes);
    // The colour of the bars beside (or above and below) the picture; black until set.
    void setBarColor(SDL_Color color) { barColor_ = color; }
    std::size_t uploadedTextureCount() const { return textures_.size(); }
    bool holdsTexture(const std::string& path) const { return textures_.count(path) > 0; }
    // Destroys the textures not drawn in the frame last begun, but those `keep` asks for (the
    // pictures a scene left behind, once the next one runs); one drawn later is made again.
    void releaseTextures(const std::function<bool(const std::string&)>& keep);
    // The pictures drawn in the frame last begun.
    std::vector<std::string> drawnLastFrame() const;
    // Every picture uploaded so far, in the order first uploaded, each as last made: the pixels
    // it was scaled to and the part of them uploaded (for the start-up benchmark's bare program,
    // which uploads the same).
    struct Upload {
        std::string path;
        int scaledWidth = 0, scaledHeight = 0;
        SDL_Rect part{};
    };
    const std::vector<Upload>& uploads() const { return uploads_; }
    std::size_t drawCallsLastFrame() const { return drawCalls_; }
    // Pictures made textures in the frame that first drew them (not uploaded ahead), and of those
    // the ones decoded then as well (no prepared copy was there to take).
    struct LateCounts {
        std::size_t madeWhenDrawn = 0;
        std::size_t decodedWhenDrawn = 0;
    };
    const LateCounts& lateCounts() const { return late_; }

private:
    struct Texture {
        SDL_Texture* texture = nullptr;  // null: nothing to draw (missing, or wholly transparent)
        engine::Rect trim;               // the part of the picture it holds, in the file's pixels (y down)
        bool solid = false;              // every pixel it holds is opaque
        std::uint64_t drawnInFrame = 0;  // frame_ when it was last drawn
    };
    // A picture going up band by band.
    struct Pending {
        std::string path;
        engine::Picture picture;
        PixelBox shown;
        SDL_Texture* texture = nullptr;
        int rowsDone = 0;  // of shown.h
    };
    Texture& texture(const std::string& path);
    // Destroys every texture made, and the one going up.
    void dropTextures();
    // The texture for the part of the picture that shows, its pixels not yet copied; null when
    // nothing shows (or SDL refused one, which is logged).
    SDL_Texture* createTexture(const std::string& path, PixelBox shown);
    // Copies rows [from, to) of the part that shows.
    static void copyRows(SDL_Texture* texture, const engine::Picture& picture, PixelBox shown, int from, int to);
    // Records a finished texture (null: nothing to draw) for `path`.
    Texture& keep(const std::string& path, const engine::Picture& picture, PixelBox shown, SDL_Texture* made);
    Texture& upload(const std::string& path, const engine::Picture& picture, PixelBox shown);
    // Takes the next ready picture into pending_ (or keeps it at once when nothing of it shows);
    // false when none is ready.
    bool startPending();
    Texture& finishPending();
    // Opaque quads of a solid texture are drawn without blending (far fewer reads on a software
    // rasteriser), the rest blended.
    void addQuad(SDL_Texture* texture, const SDL_FPoint corners[4], const SDL_FPoint uv[4], SDL_Color color,
                 bool blend = true);
    void flush();

    SDL_Renderer* renderer_;
    bool software_ = false;  // blits upright pictures itself: far faster there than triangles
    engine::Size windowUnits_;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    Viewport viewport_;
    SDL_Color barColor_{0, 0, 0, 255};
    PicturePrefetch* prefetch_ = nullptr;
    std::optional<Pending> pending_;
    std::unordered_map<std::string, Texture> textures_;
    std::vector<Upload> uploads_;
    std::unordered_map<std::string, std::size_t> uploadIndex_;  // path -> its place in uploads_
    LateCounts late_;
    int texturesMadeForWidth_ = 0;
    int texturesMadeForHeight_ = 0;

    SDL_Texture* batchTexture_ = nullptr;
    bool batchBlends_ = true;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::size_t drawCalls_ = 0;
    std::uint64_t frame_ = 0;  // frames begun
};

}  // namespace sdl
