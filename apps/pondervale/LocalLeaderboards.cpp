/*
 * Keeps two independent records in memory, loaded once on construction and written out together
 * whenever either is replaced. A missing or damaged file leaves both at their defaults, and an
 * empty date marks a record not yet set.
 */
#include "apps/pondervale/LocalLeaderboards.h"

#include "apps/pondervale/JsonFile.h"

namespace desktop {

namespace {
LeaderboardEntry readEntry(const nlohmann::json& json, const char* name) {
    LeaderboardEntry entry;
    // The object is const, so [] must not be asked for a missing key; a field of the wrong type
    // keeps its default.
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
    nlohmann::json json;
    if (readJsonObject(filePath_, "LEADERBOARD", &json) != JsonRead::Ok) return;
    stars_ = readEntry(json, "stars");
    stage_ = readEntry(json, "stage");
}

void LocalLeaderboards::save() const {
    const nlohmann::json json = {{"stars", {{"value", stars_.value}, {"date", stars_.date}}},
                                 {"stage", {{"value", stage_.value}, {"date", stage_.date}}}};
    writeJsonObject(filePath_, json, "LEADERBOARD");
}

void LocalLeaderboards::submitStars(int total, const std::string& today) {
    // The empty date lets a first total of 0 in; after that a tie keeps the earlier date.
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
