// The desktop's leaderboards: the best star total and the highest stage, each with the date it was
// reached, kept in a small JSON file in the player's data folder.
#pragma once

#include <string>

namespace desktop {

struct LeaderboardEntry {
    int value = 0;
    std::string date;  // YYYY-MM-DD, empty when nothing was submitted yet
};

class LocalLeaderboards {
public:
    explicit LocalLeaderboards(std::string filePath);

    // Keeps the larger of the stored and the submitted value; a new best is dated today and saved.
    void submitStars(int total, const std::string& today);
    void submitStage(int stage, const std::string& today);
    const LeaderboardEntry& stars() const { return stars_; }
    const LeaderboardEntry& stage() const { return stage_; }
    const std::string& filePath() const { return filePath_; }

private:
    void load();
    void save() const;

    std::string filePath_;
    LeaderboardEntry stars_;
    LeaderboardEntry stage_;
};

}  // namespace desktop
