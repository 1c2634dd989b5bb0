#include "tools/atlas/StagePictures.h"

#include <cmath>
#include <string>

#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SurfacePng.h"
#include "engine/text/Label.h"
#include "engine/scene/Node.h"
#include "game/app/GameApp.h"

namespace atlas {

namespace {

constexpr engine::Size kWindow = GameApp::kDesignResolution;

// A line a few pixels wide: the same line drawn again, shifted.
void thickLines(SDL_Renderer* r, const std::vector<SDL_FPoint>& points, SDL_Color color, int width) {
    // A single point has no segment to draw.
    if (points.size() < 2) return;
    SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
    std::vector<SDL_FPoint> shifted(points.size());
    // Integer division centres the copies: width 5 gives offsets -2 to 2 on both axes, 25 drawings
    // in all, while width 1 gives just offset 0. An even width comes out one wider, as 4 also runs
    // from -2 to 2.
    for (int dx = -width / 2; dx <= width / 2; ++dx) {
        for (int dy = -width / 2; dy <= width / 2; ++dy) {
            for (std::size_t i = 0; i < points.size(); ++i)
                shifted[i] = {points[i].x + static_cast<float>(dx), points[i].y + static_cast<float>(dy)};
            SDL_RenderDrawLinesF(r, shifted.data(), static_cast<int>(shifted.size()));
        }
    }
}

void dot(SDL_Renderer* r, SDL_FPoint at, float radius, SDL_Color color) {
    SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
    // Fills the disc with one horizontal line per pixel row; half comes from the circle equation,
    // so radius 5 at dy 3 reaches 4 to each side.
    for (float dy = -radius; dy <= radius; dy += 1.0f) {
        const float half = std::sqrt(std::max(0.0f, radius * radius - dy * dy));
        SDL_RenderDrawLineF(r, at.x - half, at.y + dy, at.x + half, at.y + dy);
    }
}

void overlay(SDL_Renderer* r, const sdl::SdlRenderer& map, const Path& path, engine::Vec2 goal) {
    std::vector<SDL_FPoint> line;
    line.push_back(map.toPixels(path.result.ball));
    for (engine::Vec2 p : path.points) line.push_back(map.toPixels(p));
    const bool scored = path.result.outcome == solver::Outcome::Goal;
    // The dark line must go first: it is 5 wide under a coloured 3, which leaves a one-pixel rim
    // that shows on light and dark stages alike.
    thickLines(r, line, {20, 20, 40, 255}, 5);
    thickLines(r, line, scored ? SDL_Color{255, 240, 60, 255} : SDL_Color{255, 80, 80, 255}, 3);
    // The aim: from the ball to where the finger lifted.
    thickLines(r, {map.toPixels(path.result.ball), map.toPixels(path.shot.release)}, {255, 255, 255, 255}, 1);
    dot(r, map.toPixels(path.shot.release), 4, {255, 255, 255, 255});
    dot(r, map.toPixels(path.result.ball), 5, {40, 200, 255, 255});
    dot(r, map.toPixels(goal), 3, {255, 60, 200, 255});
}

// The hand region: every shot of the hand model, green when it clears and red when it misses
// (the misses first so the clears stay visible). On the stage, a dot where the finger lifted;
// and, magnified kZoom times in a box at the top right, how far the release point (the square),
// the start (the strip below it) and, where something moves, the moment (the lowest strip, a
// frame per kFramePixels) were off the stored shot's, whose own values sit at the centres.
constexpr float kZoom = 6.0f, kFramePixels = 4.0f, kBox = 60.0f;

void handOverlay(SDL_Renderer* r, const sdl::SdlRenderer& map, const HandRegion& hand, const solver::Shot& aimed,
                 bool moving) {
    const SDL_FRect box{kWindow.width - kBox - 6, 52, kBox, kBox};
    const SDL_FRect startStrip{box.x, box.y + kBox + 4, kBox, 10};
    const SDL_FRect momentStrip{box.x, startStrip.y + 14, kBox, 10};
    SDL_SetRenderDrawColor(r, 20, 20, 40, 255);
    SDL_RenderFillRectF(r, &box);
    SDL_RenderFillRectF(r, &startStrip);
    if (moving) SDL_RenderFillRectF(r, &momentStrip);
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    SDL_RenderDrawRectF(r, &box);
    SDL_RenderDrawRectF(r, &startStrip);
    if (moving) SDL_RenderDrawRectF(r, &momentStrip);
    const SDL_FPoint centre{box.x + kBox / 2, box.y + kBox / 2};
    for (bool clears : {false, true}) {
        const SDL_Color color = clears ? SDL_Color{60, 230, 90, 255} : SDL_Color{240, 50, 50, 255};
        for (std::size_t i = 0; i < hand.shots.size(); ++i) {
            if (hand.clears[i] != clears) continue;
            const solver::Shot& s = hand.shots[i];
            dot(r, map.toPixels(s.release), 1.0f, color);
            // Window y grows upwards, pixels downwards.
            dot(r, {centre.x + kZoom * (s.release.x - aimed.release.x), centre.y - kZoom * (s.release.y - aimed.release.y)},
                1.2f, color);
            SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
            const float sx = centre.x + kZoom * (s.start_x - aimed.start_x);
            SDL_RenderDrawLineF(r, sx, startStrip.y + 2, sx, startStrip.y + startStrip.h - 2);
            if (moving) {
                const float mx = centre.x + kFramePixels * static_cast<float>(s.delay - aimed.delay);
                SDL_RenderDrawLineF(r, mx, momentStrip.y + 2, mx, momentStrip.y + momentStrip.h - 2);
            }
        }
    }
}

}  // namespace

StagePictures::StagePictures(const std::string& assetRoot, const std::string& storeDir)
    : player_(assetRoot, storeDir) {
    player_.setAnimated(true);
}

Path StagePictures::pathOf(int stage, const solver::Shot& shot, int limitFrames) {
    Path path;
    path.shot = shot;
    // On failure the path holds just the shot, with no points and a default result.
    if (!player_.start(stage)) return path;
    path.result = player_.play(shot, limitFrames, [&](engine::Vec2 at) { path.points.push_back(at); });
    return path;
}

SDL_Surface* StagePictures::draw(int stage, int delay, const std::optional<Path>& path, const HandRegion* hand) {
    if (!player_.start(stage)) return nullptr;
    if (delay > 0) player_.advance(delay - 1);
    sdl::OffscreenTarget target(static_cast<int>(kWindow.width), static_cast<int>(kWindow.height));
    if (!target) return nullptr;

    char text[16];
    std::snprintf(text, sizeof text, "%d-%d", stage / 10, stage % 10 + 1);
    engine::Label* label = engine::Label::createWithBMFont("fonts/basic.fnt", text);
    label->setPosition(kWindow.width / 2, 64);
    label->setScale(0.7f);
    player_.stageLayer()->addChild(label, 3);
    if (hand) {
        std::snprintf(text, sizeof text, "hand %.0f%%", 100.0 * hand->rate);
        engine::Label* rate = engine::Label::createWithBMFont("fonts/basic.fnt", text);
        rate->setPosition(kWindow.width / 2, 40);
        rate->setScale(0.45f);
        player_.stageLayer()->addChild(rate, 3);
    }

    sdl::SdlRenderer renderer(target.renderer, kWindow);
    player_.drawnFrame(renderer);
    if (path) overlay(target.renderer, renderer, *path, player_.goalPoint());
    if (hand && path) handOverlay(target.renderer, renderer, *hand, path->shot, player_.hasMovingBodies());
    SDL_RenderFlush(target.renderer);
    // The caller keeps the surface; the target lets go of its renderer only.
    SDL_Surface* picture = SDL_DuplicateSurface(target.surface);
    return picture;
}

}  // namespace atlas
