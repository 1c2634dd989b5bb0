/*
 * Turns a solver's stored shot into the game's replay form, and prints replay codes for the stages
 * asked from a file of solutions.
 */
#include "tools/solver/ReplayOfShot.h"

#include <cstdio>
#include <fstream>
#include <map>

#include "game/play/layouts/StageLayout.h"
#include "game/replay/ReplayCode.h"

namespace solver {

ReplayShot replayOf(int stage, const Shot& shot) {
    ReplayShot replay;
    replay.stage = stage;
    replay.layout = layoutChecksum(stage);
    replay.start_x = shot.start_x;
    replay.release = shot.release;
    // With a delay of 30 the ball is placed at frame 32 and launched at 35.
    replay.placed = shot.delay + 2;
    replay.launched = shot.delay + 5;
    return replay;
}

int printReplayCodes(const std::string& solutionsFile, const std::vector<int>& stages) {
    std::ifstream in(solutionsFile);
    if (!in) {
        std::fprintf(stderr, "solver: cannot read '%s'\n", solutionsFile.c_str());
        return 1;
    }
    std::map<int, Shot> stored;
    for (std::string line; std::getline(in, line);) {
        // Lines that do not parse are skipped, and a later line for a stage replaces an earlier
        // one.
        if (auto s = parseSolution(line)) stored[s->stage] = s->shot;
    }
    std::vector<int> wanted = stages;
    if (wanted.empty()) {
        for (const auto& [stage, shot] : stored) wanted.push_back(stage);
    }
    // A missing stage ends the run, but the codes of the stages before it are already printed.
    for (int stage : wanted) {
        const auto found = stored.find(stage);
        if (found == stored.end()) {
            std::fprintf(stderr, "solver: '%s' holds no shot for stage %d\n", solutionsFile.c_str(), stage);
            return 1;
        }
        std::printf("%s\n", replay::encodeCode(replayOf(stage, found->second)).c_str());
    }
    return 0;
}

}  // namespace solver
