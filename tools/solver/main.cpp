// Proves stages clearable by playing the real stage scene headless, shot after shot, and says how
// hard each one is and how forgiving its best shot is to a person's hand; --check measures the
// stored shots instead. The options: `solver --help`; the figures: levels/README.md.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/solver/Playability.h"
#include "game/play/FlightBound.h"
#include "tools/solver/ReplayOfShot.h"
#include "tools/solver/Search.h"
#include "tools/solver/Sweep.h"

namespace {

// The text repeats values that main holds as code: the stage range 10 to 69, the 2000 sweep shots
// and the exit codes 4 and 5. A change to one of them has to be made in both places.
constexpr const char* kUsage =
    "usage: solver (--stage N ... | --all) [--jobs J] [--samples N] [--assets DIR]\n"
    "              [--levels DIR] [--isolation restore|fork|rebuild|auto]\n"
    "       solver --check [--stage N ...] [--jobs J] [--samples N] [--solutions FILE] [--no-waiting]\n"
    "       solver --sweep [--stage N ...] [--jobs J] [--shots N] [--solutions FILE]\n"
    "       solver --replay [--stage N ... | --all] [--solutions FILE]\n"
    "\n"
    "  --stage N     a stage by number, 10 (1-1) to 69 (6-10); may be repeated\n"
    "  --all         every stage; also rewrites LEVELS/solutions.txt and LEVELS/difficulty.md\n"
    "                (the search also climbs from each stage's stored shot and never keeps a\n"
    "                less forgiving one)\n"
    "  --check       measure the stored shots (levels/solutions.txt) instead of searching: per\n"
    "                stage the shot's verdict, its hand rate, its timing window (stages where\n"
    "                something moves) and the waiting-ball check, then a table; exit 4 when a\n"
    "                designed stage misses a goal or, checking all, a group's mean does not fall\n"
    "  --sweep       play random shots on each stage (every stage unless --stage is given) and count\n"
    "                the flights the game ends at its flight bound (trapped: neither goal nor\n"
    "                edge), with the slowest clearing flight among them and among the hand model's\n"
    "                shots around the stored shot; exit 5 when any flight outlives the bound\n"
    "  --shots N     random shots a stage for --sweep (default 2000)\n"
    "  --replay      write each stage's stored shot as a replay code the game plays, one a line\n"
    "  --samples N   perturbed shots per hand rate (default 200)\n"
    "  --no-waiting  skip the waiting-ball check\n"
    "  --jobs J      worker processes (default: every core)\n"
    "  --isolation I how each shot gets its copy of the scene: restore (the default: workers copy\n"
    "                the prepared scene and write it back after each shot), fork, or rebuild\n"
    "\n"
    "The hand model, the goals and the file formats: levels/README.md.\n";

// Gives back the exit code for a bad command line, 2, so that main can report and leave in one
// statement. The other codes are 1 for unplayable stages or file trouble, 3 for an unsolved stage,
// 4 for missed goals and 5 for flights past the bound.
int usage(const std::string& problem) {
    std::cerr << "solver: " << problem << "\n" << kUsage;
    return 2;
}

// A stage without moving parts has no timing to measure, so it is ruled out before the frame count
// is looked at. Otherwise zero frames would be shown for a still stage as if its shot had failed
// at every moment.
std::string windowText(const solver::StagePlayability& p) {
    if (!p.moving) return "still";
    char text[64];
    if (p.window.frames == 0) return "0 frames";
    std::snprintf(text, sizeof text, "%d frames (delay %d-%d)", p.window.frames, p.window.firstDelay,
                  p.window.lastDelay);
    return text;
}

// Two flags tell two cases apart: the parameter says whether the caller asked for the check,
// w.checked whether this stage was given one. The list of places is read only when both hold,
// since an empty list would otherwise pass for a good result.
std::string waitingText(const solver::WaitingCheck& w, bool checked = true) {
    if (!checked) return "not checked";
    if (!w.checked) return "still";
    if (w.knockedOff.empty()) return "safe";
    return "knocked off at " + solver::describePlaces(w.knockedOff);
}

// A stage given in full keeps its list of missed goals but under a milder label, matching
// checkStoredShots, which doesn't let such a stage fail the run. With two misses the text becomes
// the label, a space, the first, a comma and the second.
std::string goalText(const solver::StagePlayability& p) {
    const std::vector<std::string> missed = solver::goalsMissed(p);
    std::string text = solver::givenInFull(p.stage) ? "given layout, reported only" : "meets its goals";
    if (!missed.empty()) {
        text = solver::givenInFull(p.stage) ? "given layout, reported only:" : "BELOW GOAL:";
        for (std::size_t i = 0; i < missed.size(); ++i) text += (i ? ", " : " ") + missed[i];
    }
    return text;
}

// The tens digit is the group and the units digit counts from zero within it, so 10 becomes "1-1"
// and 69 becomes "6-10".
std::string shown(int stage) { return std::to_string(stage / 10) + "-" + std::to_string(stage % 10 + 1); }

// "group means of playability (designed stages): 1 97.6%, 2 ...": the given layouts are reported
// only, so they count towards no mean. Difficulty should rise: the means fall from group to group.
std::map<int, double> designedGroupMeans(const std::vector<std::pair<int, double>>& rates) {
    // Each entry holds the sum of the rates and how many were added. An entry comes into being
    // only when a designed stage is added, so the division below has a count of at least one, and
    // a group with no designed stage is absent instead of having a mean of zero.
    std::map<int, std::pair<double, int>> sums;
    for (const auto& [stage, rate] : rates) {
        if (solver::givenInFull(stage)) continue;
        sums[stage / 10].first += rate;
        ++sums[stage / 10].second;
    }
    std::map<int, double> means;
    for (const auto& [group, sum] : sums) means[group] = sum.first / sum.second;
    return means;
}

std::string groupMeans(const std::map<int, double>& means) {
    std::string text = "group means of playability (designed stages):";
    char part[32];
    for (const auto& [group, mean] : means) {
        // The text ends in a colon only before the first part, since every part ends in a percent
        // sign; that decides whether a comma goes in front. Rates are fractions, so 0.976 for
        // group 1 prints as " 1 97.6%".
        std::snprintf(part, sizeof part, "%s %d %.1f%%", text.back() == ':' ? "" : ",", group, 100.0 * mean);
        text += part;
    }
    return text;
}

// The groups whose designed mean is not below the previous group's, as "4 after 3" each.
std::vector<std::string> meansNotFalling(const std::map<int, double>& means) {
    std::vector<std::string> rises;
    // The first test keeps std::next from stepping past the end of an empty map. Neighbours are
    // the groups present in the map, so when group 3 has no mean, group 4 is compared with group
    // 2.
    for (auto it = means.begin(); it != means.end() && std::next(it) != means.end(); ++it) {
        const auto next = std::next(it);
        // Equal means count as not falling, and the comparison uses the unrounded values: two
        // groups that both print as 90.0% may still pass.
        if (next->second >= it->second)
            rises.push_back(std::to_string(next->first) + " after " + std::to_string(it->first));
    }
    return rises;
}

// Reshapes a search report into the form the stored-shot check yields, so windowText and goalText
// serve both modes. An unsolved stage keeps the default shot and result, while its hand, window
// and waiting figures are copied all the same.
solver::StagePlayability playabilityOf(const solver::StageReport& r) {
    solver::StagePlayability p;
    p.stage = r.stage;
    p.moving = r.moving;
    if (r.best) {
        p.shot = r.best->shot;
        p.result = r.best->result;
    }
    p.hand = r.hand;
    p.window = r.window;
    p.waiting = r.waiting;
    return p;
}

// Formats each line into one reused buffer and appends it to the stream before the next line
// overwrites it; a new line of output has to keep that order. The best-shot line appears only for
// a solved stage, the others for any stage that was played.
std::string describe(const solver::StageReport& r, bool withWaiting) {
    char line[512];
    std::ostringstream out;
    std::snprintf(line, sizeof line, "stage %d (%s): %s, %ld of %ld grid shots clear it (%.2f%%)%s\n",
                  r.stage, shown(r.stage).c_str(), r.solved() ? "solved" : "NOT SOLVED", r.gridHits,
                  r.gridShots, 100.0 * r.solvedFraction(), r.moving ? ", moving parts" : "");
    out << line;
    if (r.best) {
        const solver::Shot& s = r.best->shot;
        const solver::ShotResult& res = r.best->result;
        // The aim is worked out from where the ball's centre was at the launch, taken from the
        // result, because the shot itself stores only a start x and a release point.
        const solver::Aim aim = solver::aimOf(s, res.ball);
        const double speed = std::hypot(res.velocity.x, res.velocity.y);
        std::snprintf(line, sizeof line,
                      "  best shot: start x %.2f, release (%.2f, %.2f): aim %.1f deg, drag %.0f, speed %.1f m/s,"
                      " %d frames after the ball is ready; goal after %.2f s\n",
                      static_cast<double>(s.start_x), static_cast<double>(s.release.x),
                      static_cast<double>(s.release.y), static_cast<double>(aim.angle),
                      static_cast<double>(aim.drag), speed, s.delay, res.flightFrames / 60.0);
        out << line;
    }
    const solver::StagePlayability p = playabilityOf(r);
    std::snprintf(line, sizeof line, "  playability: hand rate %.1f%% (%ld of %ld); timing window %s; waiting ball %s\n  %s\n",
                  100.0 * r.hand.rate(), r.hand.clears, r.hand.shots, windowText(p).c_str(),
                  withWaiting ? waitingText(r.waiting).c_str() : "not checked", goalText(p).c_str());
    out << line;
    std::snprintf(line, sizeof line, "  refinement: %ld shots, %ld clear; hand rates: %ld shots; straight up from the middle: %s\n",
                  r.refineShots, r.refineHits, r.handShots, r.straightUpClears ? "CLEARS" : "does not clear");
    out << line;
    // Worker seconds are summed over the workers, so this is a rate for one core and not for the
    // whole run: 6000 shots in 30 worker seconds give 200 shots/s/core, however many workers
    // shared them. Zero time gives 0 instead of a division by zero.
    const double perCore = r.stats.workerSeconds > 0 ? r.stats.shots / r.stats.workerSeconds : 0;
    std::string probe;
    // The two costs are printed only when a fork cost was measured; otherwise probe stays empty
    // and adds nothing to the speed line.
    if (r.isolationCosts.forkPerShot > 0) {
        std::snprintf(line, sizeof line, " (probe: fork %.2f ms, rebuild %.2f ms a shot)", r.isolationCosts.forkPerShot * 1e3,
                      r.isolationCosts.rebuildPerShot * 1e3);
        probe = line;
    }
    // Time spent on shots divided by frames run, in microseconds: 3 s over 1,500,000 frames is 2.0
    // us. The guard covers a stage whose shots ran no frame.
    const double frameUs = r.stats.frames ? r.stats.shotSeconds / r.stats.frames * 1e6 : 0;
    std::snprintf(line, sizeof line,
                  "  speed: %ld shots in %.2f s: %.0f shots/s/core, %.1f us per frame, %.1f frames per shot;"
                  " %s%s\n",
                  r.stats.shots, r.wallSeconds, perCore, frameUs,
                  r.stats.shots ? static_cast<double>(r.stats.frames) / r.stats.shots : 0.0,
                  r.isolation == solver::Isolation::RestorePerShot ? "restore per shot"
                  : r.isolation == solver::Isolation::ForkPerShot ? "fork per shot" : "rebuild per shot",
                  probe.c_str());
    out << line;
    return out.str();
}

// Writes the stored shots and the difficulty table in one pass over the reports. Opening the
// streams empties files that already exist, so whatever is needed from the old solutions.txt must
// have been read before the call. The reports must not be empty, because the header takes the
// ready frame count from the first one; main calls this only for --all, with all sixty stages
// played.
bool writeLevels(const std::string& dir, const std::vector<solver::StageReport>& reports, const std::string& command,
                 bool waiting) {
    std::ofstream solutions(dir + "/solutions.txt");
    std::ofstream table(dir + "/difficulty.md");
    if (!solutions || !table) return false;
    solutions << "# One shot that clears each stage, written by: " << command << "\n"
              << "# ready N: frames from a stage scene's start until its ball is ready (the same for all).\n"
              << "# stage start_x release_x release_y delay  # start_x: the ball's start; release: where the\n"
              << "# aiming drag ends (window units, origin bottom-left); delay: frames after the ball is ready.\n"
              << "# The touches: tools/solver/Shot.h. Replayed by tests/levels.\n"
              << "ready " << reports.front().framesToReady << "\n";
    // The eleven columns named here are filled by two separate row formats below, one for solved
    // and one for unsolved stages. Adding or moving a column means changing the header, the dashes
    // and both rows.
    table << "# Stage difficulty\n\nWritten by `" << command << "`. Solved share: the share of the coarse grid of "
          << "shots (start x, aim, drag and, where something moves, the moment) that clears the stage. Playability: "
          << "the hand rate of the most forgiving shot found, the one stored in solutions.txt (levels/README.md). "
          << "Timing window: the consecutive frames at which that shot clears, where something moves. Waiting ball: "
          << "where a ball placed and left alone for 10 s is knocked off the field.\n\n"
          << "| Stage | Shown | Solved share | Grid shots | Playability | Timing window | Waiting ball "
          << "| Best shot (start x; release x, y; delay) | Aim | Goal after | Goals |\n"
          << "|---|---|---|---|---|---|---|---|---|---|---|\n";
    std::vector<std::pair<int, double>> rates;
    for (const solver::StageReport& r : reports) {
        rates.emplace_back(r.stage, r.hand.rate());
        char row[1024];
        const solver::StagePlayability p = playabilityOf(r);
        // Only a solved stage gets a line in solutions.txt. An unsolved one still gets a table
        // row, with its aim and goal cells left blank so the column count holds, and has no stored
        // shot for a later run to start from.
        if (r.best) {
            const solver::Aim aim = solver::aimOf(r.best->shot, r.best->result.ball);
            char note[128];
            std::snprintf(note, sizeof note, "hand rate %.1f%%, aim %.1f deg, drag %.0f, goal after %d frames (%.2f s)",
                          100.0 * r.hand.rate(), static_cast<double>(aim.angle), static_cast<double>(aim.drag),
                          r.best->result.flightFrames, r.best->result.flightFrames / 60.0);
            solutions << solver::formatSolution(r.stage, r.best->shot, note) << "\n";
            std::snprintf(row, sizeof row, "| %d | %s | %.2f%% | %ld | %.1f%% | %s | %s | %.2f; %.2f, %.2f; %d | %.1f° | %.2f s | %s |\n",
                          r.stage, shown(r.stage).c_str(), 100.0 * r.solvedFraction(), r.gridShots, 100.0 * r.hand.rate(),
                          windowText(p).c_str(), waitingText(r.waiting, waiting).c_str(),
                          static_cast<double>(r.best->shot.start_x), static_cast<double>(r.best->shot.release.x),
                          static_cast<double>(r.best->shot.release.y), r.best->shot.delay,
                          static_cast<double>(aim.angle), r.best->result.flightFrames / 60.0, goalText(p).c_str());
        } else {
            std::snprintf(row, sizeof row, "| %d | %s | 0%% | %ld | 0%% | | %s | not solved | | | |\n", r.stage,
                          shown(r.stage).c_str(), r.gridShots, waitingText(r.waiting, waiting).c_str());
        }
        table << row;
    }
    table << "\n" << groupMeans(designedGroupMeans(rates)) << "\n";
    return static_cast<bool>(solutions) && static_cast<bool>(table);
}

// Filters the file's shots by the wanted stages, measures them one by one, printing each as it
// finishes, then repeats the figures as a table with the group means. Stages run in the order of
// the file, not of the command line. Returns 1 when the file can't be read or a stage can't be
// played, 4 when a goal is missed, otherwise 0.
int checkStoredShots(const std::string& file, const std::vector<int>& only, const solver::SearchOptions& options,
                     const solver::HandModel& hand, bool withWaiting) {
    std::ifstream in(file);
    if (!in) {
        std::cerr << "solver: cannot read " << file << "\n";
        return 1;
    }
    std::vector<solver::StoredSolution> stored;
    for (std::string line; std::getline(in, line);) {
        if (auto s = solver::parseSolution(line)) {
            // An empty list of stages means every stored one. Lines that don't parse as a solution
            // are passed over without a message.
            if (only.empty() || std::find(only.begin(), only.end(), s->stage) != only.end()) stored.push_back(*s);
        }
    }
    // A stage that was asked for but has no stored shot is named on stderr and takes no further
    // part in the run.
    for (int n : only) {
        if (std::none_of(stored.begin(), stored.end(), [&](const solver::StoredSolution& s) { return s.stage == n; }))
            std::cerr << "solver: no stored shot for stage " << n << " in " << file << "\n";
    }
    std::vector<solver::StagePlayability> figures;
    bool allMet = true;
    double seconds = 0;
    for (const solver::StoredSolution& s : stored) {
        const solver::CheckedStage c = solver::checkStoredShot(s.stage, s.shot, options, hand, withWaiting);
        if (!c.playable) {
            std::cerr << "solver: stage " << s.stage << " could not be played\n";
            return 1;
        }
        const solver::StagePlayability& p = c.figures;
        seconds += c.seconds;
        std::printf("stage %d (%s): shot %s; hand rate %.1f%% (%ld of %ld); timing window %s; waiting ball %s"
                    " [%.1f s]\n  %s\n",
                    s.stage, shown(s.stage).c_str(), solver::cleared(p.result) ? "clears" : "MISSES",
                    100.0 * p.hand.rate(), p.hand.clears, p.hand.shots, windowText(p).c_str(),
                    withWaiting ? waitingText(p.waiting).c_str() : "not checked", c.seconds, goalText(p).c_str());
        // Checking a stage can take a while, so each result is flushed at once; piped output would
        // otherwise sit in the buffer until much later.
        std::fflush(stdout);
        if (!solver::givenInFull(s.stage) && !solver::goalsMissed(p).empty()) allMet = false;
        figures.push_back(p);
    }
    std::printf("\n| Stage | Shown | Shot | Hand rate | Timing window | Waiting ball | Goals |\n"
                "|---|---|---|---|---|---|---|\n");
    for (const solver::StagePlayability& p : figures) {
        std::printf("| %d | %s | %s | %.1f%% | %s | %s | %s |\n", p.stage, shown(p.stage).c_str(),
                    solver::cleared(p.result) ? "clears" : "misses", 100.0 * p.hand.rate(), windowText(p).c_str(),
                    withWaiting ? waitingText(p.waiting).c_str() : "not checked", goalText(p).c_str());
    }
    std::vector<std::pair<int, double>> rates;
    for (const solver::StagePlayability& p : figures) rates.emplace_back(p.stage, p.hand.rate());
    const std::map<int, double> means = designedGroupMeans(rates);
    std::printf("%s\n", groupMeans(means).c_str());
    const std::vector<std::string> rises = meansNotFalling(means);
    for (const std::string& rise : rises) std::printf("BELOW GOAL: difficulty does not rise: the mean of group %s does not fall\n", rise.c_str());
    // Groups are judged only when every stored stage was checked. With a few chosen stages a mean
    // may rest on a single one, so a rise is still printed but doesn't change the exit code.
    if (only.empty() && !rises.empty()) allMet = false;
    std::printf("checked %zu stages in %.1f s (%d samples a hand rate, %d workers)\n", figures.size(), seconds,
                hand.samples, options.workers);
    return allMet ? 0 : 4;
}

// Runs sweepStage for each stage, prints a row as it finishes and adds it to the totals. The
// solutions file is optional here, unlike in checkStoredShots: without it, or without a line for a
// stage, the random shots are still played and the hand columns stay at zero.
int sweepStages(const std::string& file, std::vector<int> stages, const solver::SearchOptions& options, int shots) {
    std::map<int, solver::Shot> stored;
    if (std::ifstream in(file); in) {
        // If a stage appears twice in the file, its later line replaces the earlier one.
        for (std::string line; std::getline(in, line);)
            if (auto s = solver::parseSolution(line)) stored[s->stage] = s->shot;
    }
    if (stages.empty())
        for (int n = 10; n <= 69; ++n) stages.push_back(n);
    std::printf("the flight bound: %.0f s (%d frames) after the launch\n", static_cast<double>(flight_bound::kSeconds),
                flight_bound::kFrames);
    std::printf("| Stage | Shown | Random shots | Goal | Edge | Trapped (ended at the bound) | Flying past the bound "
                "| Slowest random clear | Hand shots | Hand trapped | Slowest hand clear |\n"
                "|---|---|---|---|---|---|---|---|---|---|---|\n");
    solver::SweepFigures all;
    int trappingStages = 0;
    for (int n : stages) {
        const auto kept = stored.find(n);
        const solver::SweepFigures f = solver::sweepStage(
            n, options, shots, kept == stored.end() ? std::nullopt : std::optional<solver::Shot>(kept->second));
        // Zero launched shots is how sweepStage reports a stage that couldn't be prepared. The run
        // stops there, before any totals are printed.
        if (f.shots == 0) {
            std::cerr << "solver: stage " << n << " could not be played\n";
            return 1;
        }
        std::printf("| %d | %s | %ld | %ld | %ld | %ld | %ld | %.2f s | %ld | %ld | %.2f s |\n", n, shown(n).c_str(), f.shots,
                    f.goals, f.edge, f.outlasted, f.stillFlying, f.longestClear / 60.0, f.handShots, f.handOutlasted,
                    f.longestHandClear / 60.0);
        std::fflush(stdout);
        if (f.outlasted > 0) ++trappingStages;
        all.shots += f.shots;
        all.goals += f.goals;
        all.edge += f.edge;
        all.outlasted += f.outlasted;
        all.stillFlying += f.stillFlying;
        // Counts add up over the stages, but the slowest clear is a maximum: stages at 240 and 300
        // frames give 300, shown as 5.00 s at 60 frames a second.
        all.longestClear = std::max(all.longestClear, f.longestClear);
        all.handShots += f.handShots;
        all.handOutlasted += f.handOutlasted;
        all.longestHandClear = std::max(all.longestHandClear, f.longestHandClear);
    }
    std::printf("all: %ld random shots on %zu stages: %ld goal, %ld edge, %ld trapped until the bound ended them (on %d "
                "stages), %ld flying past it; slowest clear %.2f s; hand model: %ld shots, %ld trapped, slowest clear "
                "%.2f s\n",
                all.shots, stages.size(), all.goals, all.edge, all.outlasted, trappingStages, all.stillFlying,
                all.longestClear / 60.0, all.handShots, all.handOutlasted, all.longestHandClear / 60.0);
    return all.stillFlying == 0 ? 0 : 5;
}

}  // namespace

// Reads all the options first, then picks one mode: sweep, replay, check, or the search when none
// of these was given. The first three return straight from their own function, so everything from
// the list of stages on belongs to the search. The search solves the stages one after another,
// compares their ready frames and, for --all only, rewrites the level files.
int main(int argc, char** argv) {
    solver::SearchOptions options;
    options.assetRoot = PV_ASSETS_DIR;
    // sysconf returns -1 when it can't tell the number of cores; the maximum turns that into one
    // worker.
    options.workers = static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
    std::string levels = std::string(PV_SOURCE_DIR) + "/levels";
    std::vector<int> stages;
    bool all = false;
    bool check = false;
    bool sweep = false;
    int sweepShots = 2000;
    bool replay = false;
    bool withWaiting = true;
    solver::HandModel hand;
    std::string solutionsFile;
    std::string command = "solver";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last matches none of the branches that test this,
        // so it ends in the final else: a trailing --jobs is reported as an unexpected argument.
        const bool hasValue = i + 1 < argc;
        // Steps i on to the value, so it may be called only where hasValue holds and only once per
        // option. Text that doesn't start with a number, or one too big for an int, gives false
        // and leaves out as it was; the callers check the range afterwards.
        auto number = [&](int& out) {
            const std::string v = argv[++i];
            return std::from_chars(v.data(), v.data() + v.size(), out).ec == std::errc{};
        };
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--check") {
            check = true;
        } else if (arg == "--sweep") {
            sweep = true;
        } else if (arg == "--shots" && hasValue) {
            if (!number(sweepShots) || sweepShots < 1) return usage("--shots takes a positive number");
        } else if (arg == "--replay") {
            replay = true;
        } else if (arg == "--no-waiting") {
            withWaiting = false;
        } else if (arg == "--samples" && hasValue) {
            if (!number(hand.samples) || hand.samples < 1) return usage("--samples takes a positive number");
        } else if (arg == "--solutions" && hasValue) {
            solutionsFile = argv[++i];
        } else if (arg == "--all") {
            all = true;
            // This string is quoted in both written files as the command that made them. Only
            // --all is added to it, so options such as --samples or --jobs don't show there.
            command += " --all";
        } else if (arg == "--stage" && hasValue) {
            int n = 0;
            if (!number(n) || n < 10 || n > 69) return usage("a stage is a number from 10 to 69");
            // Repeats are kept: the same stage given twice is searched or swept twice.
            stages.push_back(n);
        } else if (arg == "--jobs" && hasValue) {
            if (!number(options.workers) || options.workers < 1) return usage("--jobs takes a positive number");
        } else if (arg == "--isolation" && hasValue) {
            const std::string v = argv[++i];
            if (v == "restore") options.isolation = solver::Isolation::RestorePerShot;
            else if (v == "fork") options.isolation = solver::Isolation::ForkPerShot;
            else if (v == "rebuild") options.isolation = solver::Isolation::RebuildPerShot;
            else if (v != "auto") return usage("--isolation is restore, fork, rebuild or auto");
        } else if (arg == "--assets" && hasValue) {
            options.assetRoot = argv[++i];
        } else if (arg == "--levels" && hasValue) {
            levels = argv[++i];
        } else {
            return usage("unexpected argument '" + arg + "'");
        }
    }
    // Copied after the loop, because --samples and --no-waiting may stand anywhere on the command
    // line.
    options.hand = hand;
    options.waiting = withWaiting;
    if (sweep) {
        if (all || check) return usage("--sweep plays random shots; it goes with neither --all nor --check");
        return sweepStages(solutionsFile.empty() ? levels + "/solutions.txt" : solutionsFile, stages, options,
                           sweepShots);
    }
    if (replay) {
        if (check) return usage("--replay writes the stored shots; --check measures them");
        return solver::printReplayCodes(solutionsFile.empty() ? levels + "/solutions.txt" : solutionsFile,
                                        all ? std::vector<int>{} : stages);
    }
    if (check) {
        if (all) return usage("--check measures the stored shots; --all searches");
        return checkStoredShots(solutionsFile.empty() ? levels + "/solutions.txt" : solutionsFile, stages, options,
                                hand, withWaiting);
    }
    if (all) {
        // With --all the full range replaces any stages named one by one, so that the rewritten
        // files cover every stage.
        stages.clear();
        for (int n = 10; n <= 69; ++n) stages.push_back(n);
    }
    // Only the search insists on named stages; sweep and check have returned by now and take an
    // empty list to mean all of them.
    if (stages.empty()) return usage("say which stages: --stage N or --all");

    // The shots stored so far: the search climbs from them too, so a run never loses a better one.
    std::map<int, solver::Shot> stored;
    // Has to happen before writeLevels, which empties this same file. A missing file is no error:
    // each stage is then searched without a stored shot.
    if (std::ifstream in(levels + "/solutions.txt"); in) {
        for (std::string line; std::getline(in, line);)
            if (auto s = solver::parseSolution(line)) stored[s->stage] = s->shot;
    }
    std::vector<solver::StageReport> reports;
    long shots = 0;
    double workerSeconds = 0, wall = 0;
    bool allSolved = true;
    for (int n : stages) {
        const auto kept = stored.find(n);
        const solver::StageReport r = solver::solveStage(
            n, options, kept == stored.end() ? std::nullopt : std::optional<solver::Shot>(kept->second));
        // Leaves before anything is written, so a stage that can't be played costs the run its
        // reports but keeps the existing level files as they were.
        if (!r.playable) {
            std::cerr << "solver: stage " << n << " could not be played (no scene, or the ball never got ready)\n";
            return 1;
        }
        std::cout << describe(r, options.waiting) << std::flush;
        shots += r.stats.shots;
        workerSeconds += r.stats.workerSeconds;
        wall += r.wallSeconds;
        // An unsolved stage doesn't stop the run. The remaining stages are still searched and the
        // files still written, and only the exit code, 3, tells of it at the end.
        allSolved = allSolved && r.solved();
        reports.push_back(r);
    }
    if (stages.size() > 1) {
        std::printf("all: %zu stages, %ld shots in %.1f s on %d workers: %.0f shots/s/core\n", stages.size(), shots, wall,
                    options.workers, workerSeconds > 0 ? shots / workerSeconds : 0.0);
    }
    // solutions.txt has a single ready line for all stages, so the counts must agree before it is
    // written. If the first stage needs 90 frames and a later one 91, the run ends with 1 and the
    // files stay untouched.
    for (const solver::StageReport& r : reports) {
        if (r.framesToReady != reports.front().framesToReady) {
            std::cerr << "solver: stage " << r.stage << " gets its ball ready after " << r.framesToReady
                      << " frames, stage " << reports.front().stage << " after " << reports.front().framesToReady << "\n";
            return 1;
        }
    }
    if (all && !writeLevels(levels, reports, command, options.waiting)) {
        std::cerr << "solver: cannot write " << levels << "/solutions.txt\n";
        return 1;
    }
    return allSolved ? 0 : 3;
}
