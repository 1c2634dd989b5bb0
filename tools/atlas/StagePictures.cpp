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
    if (points.size() < 2) return;
    SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
    std::vector<SDL_FPoint> shifted(points.size());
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
    thickLines(r, line, {20, 20, 40, 255}, 5);
    thickLines(r, line, scored ? SDL_Color{255, 240, 60, 255} : SDL_Color{255, 80, 80, 255}, 3);
    // The aim: from the ball to where the finger lifted.
    thickLines(r, {map.toPixels(path.result.ball), map.toPixels(path.shot.release)}, {255, 255, 255, 255}, 1);
    dot(r, map.toPixels(path.shot.release), 4, {255, 255, 255, 255});
    dot(r, map.toPixels(path.result.ball), 5, {40, 200, 255, 255});
    dot(r, map.toPixels(goal), 3, {255, 60, 200, 255});
}

}  // namespace

StagePictures::StagePictures(const std::string& assetRoot, const std::string& storeDir)
    : player_(assetRoot, storeDir) {
    player_.setAnimated(true);
}

Path StagePictures::pathOf(int stage, const solver::Shot& shot, int limitFrames) {
    Path path;
    path.shot = shot;
    if (!player_.start(stage)) return path;
    path.result = player_.play(shot, limitFrames, [&](engine::Vec2 at) { path.points.push_back(at); });
    return path;
}

SDL_Surface* StagePictures::draw(int stage, int delay, const std::optional<Path>& path) {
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

    sdl::SdlRenderer renderer(target.renderer, kWindow);
    player_.drawnFrame(renderer);
    if (path) overlay(target.renderer, renderer, *path, player_.goalPoint());
    SDL_RenderFlush(target.renderer);
    // The caller keeps the surface; the target lets go of its renderer only.
    SDL_Surface* picture = SDL_DuplicateSurface(target.surface);
    return picture;
}

}  // namespace atlas
