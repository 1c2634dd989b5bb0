#include "backends/sdl/SdlRenderer.h"

#include "engine/base/Log.h"
#include "engine/resources/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace sdl {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, engine::Size windowUnits)
    : renderer_(renderer), windowUnits_(windowUnits) {}

SdlRenderer::~SdlRenderer() {
    for (auto& [path, texture] : textures_) {
        if (texture.texture) SDL_DestroyTexture(texture.texture);
    }
}

void SdlRenderer::beginFrame() {
    SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
    pixelsPerUnitX_ = static_cast<float>(outputWidth_) / windowUnits_.width;
    pixelsPerUnitY_ = static_cast<float>(outputHeight_) / windowUnits_.height;
    // A window that grew needs sharper copies; a smaller one keeps what it has.
    if (outputWidth_ > texturesMadeForWidth_ || outputHeight_ > texturesMadeForHeight_) {
        for (auto& [path, texture] : textures_) {
            if (texture.texture) SDL_DestroyTexture(texture.texture);
        }
        textures_.clear();
        texturesMadeForWidth_ = outputWidth_;
        texturesMadeForHeight_ = outputHeight_;
    }
    drawCalls_ = 0;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

SDL_FPoint SdlRenderer::toPixels(engine::Vec2 p) const {
    return {p.x * pixelsPerUnitX_, static_cast<float>(outputHeight_) - p.y * pixelsPerUnitY_};
}

const SdlRenderer::Texture& SdlRenderer::texture(const std::string& path) {
    auto found = textures_.find(path);
    if (found != textures_.end()) return found->second;

    Texture made;
    // No picture needs more pixels than the whole output holds.
    const engine::Picture* picture =
        engine::TextureCache::getInstance().loadScaled(path, std::max(outputWidth_, 1), std::max(outputHeight_, 1));
    if (picture && picture->width > 0 && picture->height > 0) {
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                           picture->width, picture->height);
        if (t) {
            SDL_UpdateTexture(t, nullptr, picture->rgba.data(), picture->width * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            made.texture = t;
            made.fileWidth = static_cast<float>(picture->fileWidth);
            made.fileHeight = static_cast<float>(picture->fileHeight);
        } else {
            engine::log("SDL: cannot make a texture for '%s': %s", path.c_str(), SDL_GetError());
        }
    }
    return textures_.emplace(path, made).first->second;
}

void SdlRenderer::drawPicture(const std::string& path, const engine::Rect& source,
                              const engine::AffineTransform& contentToWindow, engine::Color3B tint,
                              float opacity) {
    const Texture& t = texture(path);
    if (!t.texture || opacity <= 0.0f) return;
    const float w = source.size.width;
    const float h = source.size.height;
    // Content y grows upwards from the source rectangle's bottom row; picture rows grow downwards.
    const SDL_FPoint corners[4] = {toPixels(contentToWindow.apply({0, 0})), toPixels(contentToWindow.apply({w, 0})),
                                   toPixels(contentToWindow.apply({w, h})), toPixels(contentToWindow.apply({0, h}))};
    const float u0 = source.minX() / t.fileWidth, u1 = source.maxX() / t.fileWidth;
    const float vTop = source.minY() / t.fileHeight, vBottom = source.maxY() / t.fileHeight;
    const SDL_FPoint uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    const auto alpha = static_cast<Uint8>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255.0f));
    addQuad(t.texture, corners, uv, SDL_Color{tint.r, tint.g, tint.b, alpha});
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

void SdlRenderer::addQuad(SDL_Texture* t, const SDL_FPoint corners[4], const SDL_FPoint uv[4], SDL_Color color) {
    if (t != batchTexture_) {
        flush();
        batchTexture_ = t;
    }
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back(SDL_Vertex{corners[i], color, uv[i]});
    }
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    for (int index : quad) indices_.push_back(base + index);
}

void SdlRenderer::flush() {
    if (!vertices_.empty()) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
        ++drawCalls_;
    }
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::endFrame() {
    flush();
    batchTexture_ = nullptr;
}

}  // namespace sdl
