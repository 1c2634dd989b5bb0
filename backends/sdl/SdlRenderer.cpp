/*
 * Turns the engine's draw calls into SDL draws, keeping one texture record per picture path. A
 * frame runs from beginFrame, which fits the viewport and paints the bars, through drawPicture and
 * fillRect, which both end in addQuad, to endFrame, which sends what is still queued. Textures
 * come from texture() on a first draw or from uploadPrepared() ahead of it; both routes end in
 * keep(), which files the record that drawPicture reads. The counter frame_ ties the two halves
 * together: each draw stamps its record with it, and releaseTextures and drawnLastFrame compare
 * against that stamp.
 */
#include "backends/sdl/SdlRenderer.h"

#include "engine/base/Log.h"
#include "engine/resources/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace sdl {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, engine::Size windowUnits)
    : renderer_(renderer), windowUnits_(windowUnits) {
    SDL_RendererInfo info{};
    // If SDL cannot describe the renderer, software_ stays false and every quad goes through the
    // triangle path.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The SDL_Renderer is not destroyed here and must still exist at this point, because SDL frees a
// renderer's textures along with it.
SdlRenderer::~SdlRenderer() { dropTextures(); }

// The half-uploaded picture goes too, since its texture was sized for the same output. The upload
// records in uploads_ stay.
void SdlRenderer::dropTextures() {
    if (pending_ && pending_->texture) SDL_DestroyTexture(pending_->texture);
    pending_.reset();
    for (auto& [path, texture] : textures_) {
        if (texture.texture) SDL_DestroyTexture(texture.texture);
    }
    textures_.clear();
}

// Once a frame has begun, a texture uploaded ahead but not yet drawn still carries stamp 0, so
// only `keep` saves it. Records without a texture are erased by the same test, and a later draw
// then looks for the picture again.
void SdlRenderer::releaseTextures(const std::function<bool(const std::string&)>& keep) {
    std::erase_if(textures_, [&](const auto& entry) {
        const auto& [path, texture] = entry;
        if (texture.drawnInFrame == frame_ || keep(path)) return false;
        if (texture.texture) SDL_DestroyTexture(texture.texture);
        return true;
    });
}

// Sorted because the map's order is unspecified; pictures that were asked for but had nothing to
// show are left out.
std::vector<std::string> SdlRenderer::drawnLastFrame() const {
    std::vector<std::string> drawn;
    for (const auto& [path, texture] : textures_) {
        if (texture.drawnInFrame == frame_ && texture.texture) drawn.push_back(path);
    }
    std::sort(drawn.begin(), drawn.end());
    return drawn;
}

void SdlRenderer::beginFrame() {
    SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
    viewport_ = Viewport::fit(windowUnits_, static_cast<float>(outputWidth_), static_cast<float>(outputHeight_));
    const int pictureWidth = static_cast<int>(viewport_.pixels.w), pictureHeight = static_cast<int>(viewport_.pixels.h);
    // A picture that grew needs sharper copies; a smaller one keeps what it has.
    if (pictureWidth > texturesMadeForWidth_ || pictureHeight > texturesMadeForHeight_) {
        dropTextures();
        texturesMadeForWidth_ = pictureWidth;
        texturesMadeForHeight_ = pictureHeight;
    }
    drawCalls_ = 0;
    // Counting from 1 keeps a new record's stamp of 0 from looking like a draw in the current
    // frame.
    ++frame_;
    // The picture's part black, the bars around it their colour: the output cleared to black and
    // only the bars filled, as a software rasteriser fills every pixel it is asked to.
    const SDL_Rect clip{static_cast<int>(viewport_.pixels.x), static_cast<int>(viewport_.pixels.y), pictureWidth,
                        pictureHeight};
    // The clip set at the end of the last beginFrame is still in force and would cut the bars
    // away.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Left, right, top, bottom, measured from the whole-pixel clip so that no column or row falls
    // between bar and picture. For 288 x 512 units on a 1000 x 800 output the picture is 450 x 800
    // at x = 275: the side bars are 275 wide, the other two have height 0 and are skipped.
    const SDL_Rect bars[4] = {{0, 0, clip.x, outputHeight_},
                              {clip.x + clip.w, 0, outputWidth_ - clip.x - clip.w, outputHeight_},
                              {clip.x, 0, clip.w, clip.y},
                              {clip.x, clip.y + clip.h, clip.w, outputHeight_ - clip.y - clip.h}};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, barColor_.r, barColor_.g, barColor_.b, 255);
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    }
    // What slides in from beyond the picture's edges must not show on the bars.
    SDL_RenderSetClipRect(renderer_, &clip);
}

// Tries the cheapest source first: a finished record, the picture going up, a prepared copy, and
// last a decode on the spot. A picture that fails to load gets an empty record, so it is not
// decoded again on every draw. The reference returned holds until that record is erased.
SdlRenderer::Texture& SdlRenderer::texture(const std::string& path) {
    auto found = textures_.find(path);
    if (found != textures_.end()) return found->second;
    if (pending_ && pending_->path == path) {
        ++late_.madeWhenDrawn;
        // Only the rows not yet sent are copied, so the bands already uploaded are not wasted.
        copyRows(pending_->texture, pending_->picture, pending_->shown, pending_->rowsDone, pending_->shown.h);
        return finishPending();
    }
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    // No picture needs more pixels than the game's part of the output holds.
    const int maxWidth = std::max(texturesMadeForWidth_, 1), maxHeight = std::max(texturesMadeForHeight_, 1);
    ++late_.madeWhenDrawn;
    if (std::optional<PicturePrefetch::Prepared> prepared =
            prefetch_ ? prefetch_->take(path, maxWidth, maxHeight) : std::nullopt) {
        return upload(path, prepared->picture, prepared->shown);
    }
    ++late_.decodedWhenDrawn;
    const engine::Picture* loaded = cache.loadScaled(path, maxWidth, maxHeight);
    // `loaded` has to be used up here, before the cache is told to drop the picture.
    Texture& made = loaded ? upload(path, *loaded, opaqueBounds(*loaded)) : textures_.emplace(path, Texture{}).first->second;
    // The texture holds the pixels now; the cache need not.
    cache.drop(path);
    return made;
}

void SdlRenderer::preparePicture(const std::string& path) {
    if (!prefetch_ || textures_.count(path) || (pending_ && pending_->path == path)) return;
    prefetch_->warm({path});
}

// Works through the budget one band at a time and goes on to the next ready picture while bytes
// are left. With 262144 bytes and a part of 288 x 512, a row takes 1152 bytes: 227 rows go up,
// then the 640 bytes left still buy one more, 228 in all. The picture is finished in the third
// call.
bool SdlRenderer::uploadPrepared(std::size_t maxBytes) {
    bool any = false;
    std::size_t left = maxBytes;
    while (left > 0) {
        if (!pending_ && !startPending()) break;
        any = true;
        if (!pending_) continue;  // nothing of it showed
        Pending& p = *pending_;
        const std::size_t rowBytes = static_cast<std::size_t>(p.shown.w) * 4;
        // At least one row goes up even when the budget is smaller than a row, so each pass gets
        // further. The division is sound because pending_ is only filled once SDL has made a
        // texture, which cannot have width 0.
        const int rows = static_cast<int>(std::clamp<std::size_t>(left / rowBytes, 1, static_cast<std::size_t>(p.shown.h - p.rowsDone)));
        copyRows(p.texture, p.picture, p.shown, p.rowsDone, p.rowsDone + rows);
        p.rowsDone += rows;
        // The subtraction is capped because `left` is unsigned and that minimum row may cost more
        // than remains.
        left -= std::min(left, rows * rowBytes);
        // finishPending() empties pending_, so `p` must not be used after this.
        if (p.rowsDone == p.shown.h) finishPending();
    }
    return any;
}

// True means a ready picture was taken, not that pending_ is filled: one that already has a record
// is thrown away, and one without a texture is filed at once.
bool SdlRenderer::startPending() {
    if (!prefetch_) return false;
    std::optional<std::pair<std::string, PicturePrefetch::Prepared>> ready =
        prefetch_->takeAnyReady(std::max(texturesMadeForWidth_, 1), std::max(texturesMadeForHeight_, 1));
    if (!ready) return false;
    if (textures_.count(ready->first)) return true;
    auto& [path, prepared] = *ready;
    SDL_Texture* made = createTexture(path, prepared.shown);
    if (!made) {
        keep(path, prepared.picture, prepared.shown, nullptr);
        return true;
    }
    pending_ = Pending{std::move(path), std::move(prepared.picture), prepared.shown, made, 0};
    return true;
}

SdlRenderer::Texture& SdlRenderer::finishPending() {
    // Moved into a local first, so that pending_ is already empty when the record is made and the
    // path passed on stays alive.
    Pending p = std::move(*pending_);
    pending_.reset();
    return keep(p.path, p.picture, p.shown, p.texture);
}

SDL_Texture* SdlRenderer::createTexture(const std::string& path, PixelBox shown) {
    if (shown.empty()) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, shown.w, shown.h);
    if (!t) {
        engine::log("SDL: cannot make a texture for '%s': %s", path.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// The source address skips the margins while the pitch stays that of the whole picture. With a
// picture 100 wide, a part at (10, 20) and from = 5, copying starts at byte (25 * 100 + 10) * 4 =
// 10040 and lands in texture row 5.
void SdlRenderer::copyRows(SDL_Texture* texture, const engine::Picture& picture, PixelBox shown, int from, int to) {
    if (to <= from) return;
    const SDL_Rect rows{0, from, shown.w, to - from};
    const std::uint8_t* first =
        &picture.rgba[(static_cast<std::size_t>(shown.y + from) * picture.width + shown.x) * 4];
    SDL_UpdateTexture(texture, &rows, first, picture.width * 4);
}

// The path must have no record yet: emplace would leave the old one in place and nothing would own
// the new texture. texture() and startPending() both look first, and a picture going up is
// finished rather than made a second time.
SdlRenderer::Texture& SdlRenderer::keep(const std::string& path, const engine::Picture& picture, PixelBox shown,
                                              SDL_Texture* made) {
    Texture kept;
    if (made) {
        const Upload record{path, picture.width, picture.height, SDL_Rect{shown.x, shown.y, shown.w, shown.h}};
        const auto [at, first] = uploadIndex_.try_emplace(path, uploads_.size());
        if (first) {
            uploads_.push_back(record);
        } else {
            uploads_[at->second] = record;  // made again after a release: one line per picture
        }
        // Source rectangles are given in the file's pixels, so the trim is scaled back to them. A
        // file 1440 wide held at 288 gives kx = 5, and a part starting at x = 10 begins at file
        // pixel 50.
        const float kx = static_cast<float>(picture.fileWidth) / static_cast<float>(picture.width);
        const float ky = static_cast<float>(picture.fileHeight) / static_cast<float>(picture.height);
        kept.texture = made;
        kept.solid = shown.solid;
        kept.trim = engine::Rect(static_cast<float>(shown.x) * kx, static_cast<float>(shown.y) * ky,
                                 static_cast<float>(shown.w) * kx, static_cast<float>(shown.h) * ky);
    }
    return textures_.emplace(path, kept).first->second;
}

SdlRenderer::Texture& SdlRenderer::upload(const std::string& path, const engine::Picture& picture, PixelBox shown) {
    SDL_Texture* made = createTexture(path, shown);
    if (made) copyRows(made, picture, shown, 0, shown.h);
    return keep(path, picture, shown, made);
}

void SdlRenderer::drawPicture(const std::string& path, const engine::Rect& source,
                              const engine::AffineTransform& contentToWindow, engine::Color3B tint,
                              float opacity) {
    Texture& t = texture(path);
    // Stamped before the early returns, so a picture drawn at zero opacity still counts as in use
    // and is not released.
    t.drawnInFrame = frame_;
    if (!t.texture || opacity <= 0.0f) return;
    // The part of the source the texture holds (file pixels, y down).
    const float x0 = std::max(source.minX(), t.trim.minX()), x1 = std::min(source.maxX(), t.trim.maxX());
    const float y0 = std::max(source.minY(), t.trim.minY()), y1 = std::min(source.maxY(), t.trim.maxY());
    if (x1 <= x0 || y1 <= y0) return;
    // Content y grows upwards from the source rectangle's bottom row; picture rows grow downwards.
    const float cx0 = x0 - source.minX(), cx1 = x1 - source.minX();
    // With a source spanning rows 0 to 200 and a trim holding only rows 150 to 200, cy0 is 0 and
    // cy1 is 50: the bottom rows land at the bottom of the content.
    const float cy0 = source.maxY() - y1, cy1 = source.maxY() - y0;
    const SDL_FPoint corners[4] = {
        toPixels(contentToWindow.apply({cx0, cy0})), toPixels(contentToWindow.apply({cx1, cy0})),
        toPixels(contentToWindow.apply({cx1, cy1})), toPixels(contentToWindow.apply({cx0, cy1}))};
    const float u0 = (x0 - t.trim.minX()) / t.trim.size.width, u1 = (x1 - t.trim.minX()) / t.trim.size.width;
    const float vTop = (y0 - t.trim.minY()) / t.trim.size.height, vBottom = (y1 - t.trim.minY()) / t.trim.size.height;
    const SDL_FPoint uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    // Rounded before the blending choice, so an opacity just under 1 that rounds to 255 also
    // counts as full.
    const auto alpha = static_cast<Uint8>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255.0f));
    addQuad(t.texture, corners, uv, SDL_Color{tint.r, tint.g, tint.b, alpha}, !(t.solid && alpha == 255));
}

void SdlRenderer::fillRect(const engine::Rect& r, const engine::AffineTransform& contentToWindow,
                           engine::Color4B color, float opacity) {
    const float alpha = static_cast<float>(color.a) * std::clamp(opacity, 0.0f, 1.0f);
    if (alpha <= 0.0f) return;
    const SDL_FPoint corners[4] = {
        toPixels(contentToWindow.apply({r.minX(), r.minY()})), toPixels(contentToWindow.apply({r.maxX(), r.minY()})),
        toPixels(contentToWindow.apply({r.maxX(), r.maxY()})), toPixels(contentToWindow.apply({r.minX(), r.maxY()}))};
    const SDL_FPoint uv[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    addQuad(nullptr, corners, uv, SDL_Color{color.r, color.g, color.b, static_cast<Uint8>(std::lround(alpha))});
}

// Either draws at once (an upright quad on the software renderer) or joins the current batch,
// which is sent whenever the texture or the blending changes. Draw order is therefore kept in both
// cases.
void SdlRenderer::addQuad(SDL_Texture* t, const SDL_FPoint corners[4], const SDL_FPoint uv[4], SDL_Color color,
                          bool blend) {
    // Corners go bottom-left, bottom-right, top-right, top-left: upright when the edges are level.
    const bool upright = corners[0].y == corners[1].y && corners[2].y == corners[3].y && corners[0].x == corners[3].x &&
                         corners[1].x == corners[2].x && corners[1].x > corners[0].x && corners[0].y > corners[3].y;
    if (software_ && upright) {
        // Quads queued earlier belong underneath, so they must be sent before this direct draw.
        flush();
        batchTexture_ = nullptr;
        const SDL_FRect dst{corners[3].x, corners[3].y, corners[1].x - corners[0].x, corners[0].y - corners[3].y};
        if (!t) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(renderer_, &dst);
        } else {
            int w = 0, h = 0;
            SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
            // Turns texture coordinates back into texels from the top-left corner: on a texture
            // 100 wide, u from 0.25 to 0.75 gives x = 25 and width 50.
            const SDL_Rect src{static_cast<int>(std::lround(uv[3].x * w)), static_cast<int>(std::lround(uv[3].y * h)),
                               static_cast<int>(std::lround((uv[1].x - uv[0].x) * w)),
                               static_cast<int>(std::lround((uv[0].y - uv[3].y) * h))};
            SDL_SetTextureColorMod(t, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(t, color.a);
            SDL_SetTextureBlendMode(t, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_RenderCopyF(renderer_, t, &src, &dst);
        }
        ++drawCalls_;
        return;
    }
    if (t != batchTexture_ || blend != batchBlends_) {
        // Sent before the two fields change, because flush() draws with whatever they hold.
        flush();
        batchTexture_ = t;
        batchBlends_ = blend;
    }
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back(SDL_Vertex{corners[i], color, uv[i]});
    }
    // Two triangles sharing the diagonal from bottom-left to top-right; the second quad of a batch
    // has base 4 and adds 4, 5, 6, 4, 6, 7.
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    for (int index : quad) indices_.push_back(base + index);
}

void SdlRenderer::flush() {
    if (!vertices_.empty()) {
        // The mode goes with the queued draw: a texture may be drawn both ways in one frame.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        if (batchTexture_) SDL_SetTextureBlendMode(batchTexture_, batchBlends_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
        ++drawCalls_;
    }
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::endFrame() {
    flush();
    // Textures may be destroyed between frames, so no pointer to one is carried into the next.
    batchTexture_ = nullptr;
}

}  // namespace sdl
