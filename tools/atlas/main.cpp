// atlas [--solutions FILE] [--assets DIR] [--out DIR] [--jobs J]
// Draws OUT/atlas.png, every stage on one sheet (a row per group, labelled g-i), and
// OUT/stage_N.png, each stage at the moment its stored shot begins with the shot's path over it
// (yellow when it scores; the white line is the aim, the blue dot the ball, the pink dot the goal)
// and the hand region around the shot: the release points and starts of the hand model's shots,
// green where they clear and red where they miss, and the hand rate under the stage's name.
#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "backends/sdl/SurfacePng.h"
#include "game/play/FlightBound.h"
#include "tools/atlas/StagePictures.h"
#include "tools/solver/Playability.h"

namespace {

int usage(const std::string& problem) {
    std::cerr << "atlas: " << problem << "\nusage: atlas [--solutions FILE] [--assets DIR] [--out DIR] [--jobs J]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string solutionsFile = std::string(PV_SOURCE_DIR) + "/levels/solutions.txt";
    std::string assets = PV_ASSETS_DIR;
    std::string out = "atlas";
    int jobs = static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage("'" + arg + "' needs a value");
        if (arg == "--solutions") solutionsFile = argv[++i];
        else if (arg == "--assets") assets = argv[++i];
        else if (arg == "--out") out = argv[++i];
        else if (arg == "--jobs") jobs = std::max(1, std::atoi(argv[++i]));
        else return usage("unexpected argument '" + arg + "'");
    }
    std::map<int, solver::Shot> solutions;
    std::ifstream in(solutionsFile);
    for (std::string line; std::getline(in, line);) {
        if (auto s = solver::parseSolution(line)) solutions[s->stage] = s->shot;
    }
    // The hand regions first: each is played by a solver of its own, which sets the engine up for
    // itself, before the pictures set it up for drawing.
    std::map<int, atlas::HandRegion> hands;
    {
        solver::SearchOptions options;
        options.assetRoot = assets;
        options.workers = jobs;
        for (const auto& [stage, shot] : solutions) {
            solver::Evaluator evaluator(stage, options);
            if (!evaluator.prepare()) continue;
            const solver::HandTrials trials = solver::handTrials(evaluator, shot, solver::HandModel{});
            atlas::HandRegion& hand = hands[stage];
            hand.shots = trials.shots;
            for (const solver::ShotResult& r : trials.results) hand.clears.push_back(solver::cleared(r));
            hand.rate = trials.rate.rate();
        }
    }
    std::error_code error;
    std::filesystem::create_directories(out, error);
    const std::filesystem::path store = std::filesystem::path(out) / "store";
    std::filesystem::create_directories(store, error);

    atlas::StagePictures pictures(assets, store.string());
    constexpr int kThumbW = 144, kThumbH = 256, kGap = 4;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 10 * (kThumbW + kGap) + kGap, 6 * (kThumbH + kGap) + kGap,
                                                        32, SDL_PIXELFORMAT_ABGR8888);
    if (!sheet) return usage(std::string("no sheet: ") + SDL_GetError());
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 30, 30, 36, 255));
    int missing = 0;
    for (int stage = 10; stage <= 69; ++stage) {
        SDL_Surface* plain = pictures.draw(stage, 0, std::nullopt);
        if (!plain) {
            std::cerr << "atlas: stage " << stage << " could not be drawn\n";
            return 1;
        }
        SDL_Rect cell{kGap + (stage % 10) * (kThumbW + kGap), kGap + (stage / 10 - 1) * (kThumbH + kGap), kThumbW, kThumbH};
        SDL_BlitScaled(plain, nullptr, sheet, &cell);
        SDL_FreeSurface(plain);

        const auto found = solutions.find(stage);
        if (found == solutions.end()) {
            ++missing;
            continue;
        }
        const atlas::Path path = pictures.pathOf(stage, found->second, flight_bound::kFrames + 1);
        const auto hand = hands.find(stage);
        SDL_Surface* solved = pictures.draw(stage, found->second.delay, path, hand == hands.end() ? nullptr : &hand->second);
        const std::string file = (std::filesystem::path(out) / ("stage_" + std::to_string(stage) + ".png")).string();
        if (!solved || !sdl::writePng(solved, file)) {
            std::cerr << "atlas: cannot write " << file << "\n";
            return 1;
        }
        SDL_FreeSurface(solved);
        if (path.result.outcome != solver::Outcome::Goal) std::cerr << "atlas: stage " << stage << ": the stored shot misses\n";
    }
    const std::string sheetFile = (std::filesystem::path(out) / "atlas.png").string();
    if (!sdl::writePng(sheet, sheetFile)) {
        std::cerr << "atlas: cannot write " << sheetFile << "\n";
        return 1;
    }
    SDL_FreeSurface(sheet);
    std::filesystem::remove_all(store, error);
    std::cout << "atlas: " << sheetFile << " and " << (60 - missing) << " stage pictures in " << out << "\n";
    return 0;
}
