/*
 * Keeps two best values in memory and mirrors them in a JSON file. The constructor loads the file
 * once, and a missing, oversized or damaged one leaves both boards empty. After that a submission
 * changes memory only when it beats the stored value, and each change writes the whole file again.
 */
#include "apps/pondervale/LocalLeaderboards.h"

#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace desktop {

namespace {
constexpr std::size_t kMaxFileBytes = 64 * 1024;

// Each field is checked by itself, so a missing or wrongly typed one keeps its default of 0 or
// empty while the other is still read.
LeaderboardEntry readEntry(const nlohmann::json& json, const char* name) {
    LeaderboardEntry entry;
    if (json.contains(name) && json[name].is_object()) {
        const auto& e = json[name];
        if (e.contains("value") && e["value"].is_number_integer()) entry.value = e["value"].get<int>();
        if (e.contains("date") && e["date"].is_string()) entry.date = e["date"].get<std::string>();
    }
    return entry;
}
}  // namespace

LocalLeaderboards::LocalLeaderboards(std::string filePath) : filePath_(std::move(filePath)) { load(); }

void LocalLeaderboards::load() {
    std::ifstream in(filePath_, std::ios::binary);
    if (!in) return;  // nothing submitted yet
    std::ostringstream text;
    text << in.rdbuf();
    if (text.str().size() > kMaxFileBytes) {
        engine::log("LEADERBOARD: '%s' is too large; starting empty", filePath_.c_str());
        return;
    }
    // With exceptions turned off, bad text gives a discarded value, which is tested next.
    nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::log("LEADERBOARD: '%s' is damaged; starting empty", filePath_.c_str());
        return;
    }
    stars_ = readEntry(json, "stars");
    stage_ = readEntry(json, "stage");
}

void LocalLeaderboards::save() const {
    const nlohmann::json json = {{"stars", {{"value", stars_.value}, {"date", stars_.date}}},
                                 {"stage", {{"value", stage_.value}, {"date", stage_.date}}}};
    // The new text goes to a neighbouring file first, so the old file is not cut short while
    // writing.
    const std::string temp = filePath_ + ".tmp";
    {
        // The inner block closes the stream, which writes out its buffer before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << json.dump(2) << '\n';
        if (!out) {
            engine::log("LEADERBOARD: cannot write '%s'", temp.c_str());
            return;
        }
    }
    if (std::rename(temp.c_str(), filePath_.c_str()) != 0) {
        engine::log("LEADERBOARD: cannot replace '%s'", filePath_.c_str());
    }
}

void LocalLeaderboards::submitStars(int total, const std::string& today) {
    // An empty board takes any first value, even 0. A tie is ignored, so the date stays that of
    // the first time the best was reached.
    if (total <= stars_.value && !stars_.date.empty()) return;
    stars_ = {total, today};
    save();
}

void LocalLeaderboards::submitStage(int stage, const std::string& today) {
    if (stage <= stage_.value && !stage_.date.empty()) return;
    stage_ = {stage, today};
    save();
}

}  // namespace desktop
