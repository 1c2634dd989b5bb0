// The replay code and the replay file: what they hold comes back exactly, and every kind of bad
// input is refused with its one reason; the shelf beside the saved game keeps the best clear of
// each stage and never touches the saved game.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "game/play/layouts/StageLayout.h"
#include "game/replay/ReplayCode.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplayShelf.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// The default layout is written as "1a2b3c4d" in the replay file, the text that the file tests
// below spell out.
ReplayShot shot(int stage, float start_x, engine::Vec2 release, int placed, int launched, std::uint32_t layout = 0x1a2b3c4d) {
    ReplayShot s;
    s.stage = stage;
    s.layout = layout;
    s.start_x = start_x;
    s.release = release;
    s.placed = placed;
    s.launched = launched;
    return s;
}

// The shot that most tests here reuse. Its stage 23 and the default layout must stay in step with
// the literal lines in the file tests.
const ReplayShot kShot = shot(23, 115.5f, {287.5f, 316.44f}, 2, 5);

TEST(ReplayCode, HoldsEveryShotExactlyInAtMost32Characters) {
    const ReplayShot shots[] = {
        kShot,
        // Touches off the 0.01 grid (a player's own) and the screen's very edges.
        shot(10, 9.6f, {0.0f, 0.0f}, 0, 1, 0),
        shot(69, 278.4f, {288.0f, 512.0f}, 65534, 65535, 0xffffffffu),
        shot(44, 0.1f + 0.2f, {1.0f / 3.0f, 511.999f}, 400, 1400),
        // A finger dragged past the window's edge still aims (the launch limits the drag).
        shot(31, 144.0f, {-40.0f, 700.0f}, 30, 90),
    };
    // Equality is exact, with no tolerance, so the floats must survive bit for bit; 0.1f + 0.2f
    // and 1.0f / 3.0f would show any rounding to a grid.
    for (const ReplayShot& s : shots) {
        const std::string code = replay::encodeCode(s);
        EXPECT_LE(code.size(), 32u);
        const replay::DecodedCode back = replay::decodeCode(code);
        ASSERT_TRUE(back.shot) << code << ": " << back.refusal;
        EXPECT_EQ(*back.shot, s) << code;
    }
}

TEST(ReplayCode, RefusesBadCodesWithOneReasonEach) {
    const std::string good = replay::encodeCode(kShot);
    // Copies the good code and changes one character, so that each case differs from a readable
    // code in a single place.
    auto with = [&good](std::size_t at, char c) {
        std::string changed = good;
        changed[at] = c;
        return changed;
    };
    // Picks a letter that differs from the one already there; writing the same letter back would
    // leave the code valid.
    const std::string typo = with(10, good[10] == 'A' ? 'B' : 'A');
    // The four bits past the shot's bytes are zero in a real code.
    const std::string lastBits = with(30, good[30] == 'A' ? 'B' : 'A');
    // NaN compares false with every bound, so a check that only asks "below the minimum or above
    // the maximum" would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The encoder does not check the shot, which is how codes of unplayable shots can be built
    // here. The limits show in pairs with the round-trip test: a release at x -40 or y 700 is
    // accepted, -289 or 1025 is not; a ball placed at 0 and launched at 1 is accepted, 5 and 5 is
    // not.
    const struct {
        std::string code;
        const char* refusal;
    } cases[] = {
        {"", "the shot's code is empty"},
        {with(0, '2'), "this shot was made by another version of the game"},
        {std::string(good, 0, 30), "the shot's code is cut short or too long"},
        {good + "A", "the shot's code is cut short or too long"},
        {std::string(100000, '1'), "the shot's code is cut short or too long"},
        {with(12, '+'), "the shot's code has a character that does not belong in it"},
        {with(12, '\0'), "the shot's code has a character that does not belong in it"},
        {typo, "the shot's code is mistyped"},
        {lastBits, "the shot's code is mistyped"},
        // Well-formed codes of shots the game cannot play.
        {replay::encodeCode(shot(70, 144, {144, 300}, 0, 5)), "the shot names a stage the game does not have"},
        {replay::encodeCode(shot(9, 144, {144, 300}, 0, 5)), "the shot names a stage the game does not have"},
        {replay::encodeCode(shot(23, 289, {144, 300}, 0, 5)), "the shot touches outside the screen"},
        {replay::encodeCode(shot(23, 144, {-289, 300}, 0, 5)), "the shot touches outside the screen"},
        {replay::encodeCode(shot(23, 144, {144, 1025}, 0, 5)), "the shot touches outside the screen"},
        {replay::encodeCode(shot(23, 144, {nan, 300}, 0, 5)), "the shot touches outside the screen"},
        {replay::encodeCode(shot(23, 144, {144, INFINITY}, 0, 5)), "the shot touches outside the screen"},
        {replay::encodeCode(shot(23, 144, {144, 300}, 5, 5)), "the shot's moments are out of order or too late"},
        {replay::encodeCode(shot(23, 144, {144, 300}, 9, 3)), "the shot's moments are out of order or too late"},
    };
    // Only the start of the code is printed on failure, since one case is 100000 characters long.
    for (const auto& c : cases) {
        const replay::DecodedCode d = replay::decodeCode(c.code);
        EXPECT_FALSE(d.shot) << c.code.substr(0, 40);
        EXPECT_EQ(d.refusal, c.refusal) << c.code.substr(0, 40);
    }
}

// Zero is the answer for a stage that does not exist, so no real stage may have it.
TEST(LayoutChecksum, TellsEveryStageApartAndNoStageIsZero) {
    std::set<std::uint32_t> seen;
    for (int stage = 10; stage <= 69; ++stage) {
        const std::uint32_t sum = layoutChecksum(stage);
        EXPECT_NE(sum, 0u) << stage;
        EXPECT_EQ(sum, layoutChecksum(stage)) << stage;
        seen.insert(sum);
    }
    // A set drops duplicates, so sixty entries for sixty stages means that no two layouts share a
    // checksum.
    EXPECT_EQ(seen.size(), 60u);
    EXPECT_EQ(layoutChecksum(70), 0u);
    EXPECT_EQ(layoutChecksum(9), 0u);
}

replay::KeptReplays threeStages() {
    return {{12, {shot(12, 30, {40, 400}, 0, 5), 3}},
            {23, {kShot, 2}},
            {61, {shot(61, 200.25f, {10, 500}, 120, 300), 1}}};
}

TEST(ReplayFile, KeepsWhatItIsGivenAndNamesTheGame) {
    const std::string text = replay::encodeFile(threeStages(), "1.0.0");
    // The inner find stops at the first line break and the outer one at the second, so the
    // comparison covers exactly the two header lines.
    EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1), "pondervale replays 1\ngame 1.0.0\n");
    EXPECT_NE(text.find("stage 23 stars 2 layout 1a2b3c4d shot " + replay::encodeCode(kShot) + "\n"), std::string::npos);
    const replay::DecodedFile back = replay::decodeFile(text);
    ASSERT_TRUE(back.kept) << back.refusal;
    EXPECT_EQ(*back.kept, threeStages());
    EXPECT_EQ(back.gameVersion, "1.0.0");
    // A shelf with nothing kept is a valid file of header lines only, not a refusal.
    EXPECT_TRUE(replay::decodeFile(replay::encodeFile({}, "1.0.0")).kept);
}

TEST(ReplayFile, RefusesDamagedAndForeignFilesWithOneReason) {
    const std::string good = replay::encodeFile(threeStages(), "1.0.0");
    const std::string header = "pondervale replays 1\ngame 1.0.0\n";
    const std::string code = replay::encodeCode(kShot);
    auto line = [&](const std::string& text) { return header + text + "\n"; };
    // Some rows also fix the order of the checks. Cutting the first character off the code makes
    // it both too short and wrong at its version mark, and the version is the reason given. The
    // stage and layout stand in the line and again inside the code, and the two must agree. Stage
    // 99999999999 does not fit a 32-bit int and must be refused, not wrapped.
    const struct {
        std::string bytes;
        const char* refusal;
    } cases[] = {
        {"", "it is not a replay file"},
        {"{\"ball\": 3}\n", "it is not a replay file"},
        {"pondervale replays 2\ngame 2.0.0\n", "it was written in another version of the replay format"},
        {good.substr(0, good.size() - 7), "it is cut short (its last line is unfinished)"},
        {good + std::string(20000, 'x') + "\n", "it is far larger than a replay file can be"},
        {"pondervale replays 1\n", "line 2 does not name the game that wrote it"},
        {"pondervale replays 1\ngame \n", "line 2 does not name the game that wrote it"},
        {"pondervale replays 1\ngame " + std::string(40, '9') + "\n", "line 2 does not name the game that wrote it"},
        {line("stage 23 stars 2 layout 1a2b3c4d"), "line 3 is not a kept shot"},
        {line("stage 23 stars 2 layout 1a2b3c4d shot " + code + " more"), "line 3 is not a kept shot"},
        {line("stage 23  stars 2 layout 1a2b3c4d shot " + code), "line 3 is not a kept shot"},
        {line("stage 99999999999 stars 2 layout 1a2b3c4d shot " + code), "line 3 is not a kept shot"},
        {line("stage 23 stars 2 layout 1a2b3c4 shot " + code), "line 3 is not a kept shot"},
        {line("stage 23 stars 4 layout 1a2b3c4d shot " + code), "line 3 holds a star count out of range"},
        {line("stage 23 stars 0 layout 1a2b3c4d shot " + code), "line 3 holds a star count out of range"},
        {line("stage 23 stars 2 layout 1a2b3c4d shot " + code.substr(1)),
         "line 3 holds a shot that does not read: this shot was made by another version of the game"},
        {line("stage 24 stars 2 layout 1a2b3c4d shot " + code), "line 3 names another stage or layout than its shot"},
        {line("stage 23 stars 2 layout 00000000 shot " + code), "line 3 names another stage or layout than its shot"},
        {good + "stage 23 stars 3 layout 1a2b3c4d shot " + code + "\n", "line 6 keeps a second shot for stage 23"},
    };
    for (const auto& c : cases) {
        const replay::DecodedFile d = replay::decodeFile(c.bytes);
        EXPECT_FALSE(d.kept) << c.bytes.substr(0, 80);
        EXPECT_EQ(d.refusal, c.refusal) << c.bytes.substr(0, 80);
    }
}

TEST(ReplayFile, KeepsTheBestClearOfEachStage) {
    const std::uint32_t layout = kShot.layout;
    // The moment of placing tells the kept shot from the offered one when their stars are equal;
    // launching three later keeps the two moments in order.
    auto clear = [&](int stars, int placed, std::uint32_t madeOn) {
        ReplayShot s = kShot;
        s.placed = placed;
        s.launched = placed + 3;
        s.layout = madeOn;
        return replay::KeptReplay{s, stars};
    };
    // Stars decide only between shots made on the current layout: a three-star clear from layout 7
    // gives way to a one-star clear made on the current one.
    const struct {
        const char* what;
        std::optional<replay::KeptReplay> kept;
        replay::KeptReplay offered;
        bool taken;
    } cases[] = {
        {"the first clear", std::nullopt, clear(1, 10, layout), true},
        {"more stars", clear(2, 10, layout), clear(3, 20, layout), true},
        {"as many stars: the earlier stays", clear(2, 10, layout), clear(2, 20, layout), false},
        {"fewer stars", clear(3, 10, layout), clear(1, 20, layout), false},
        {"the kept one was made on another layout", clear(3, 10, 7), clear(1, 20, layout), true},
    };
    for (const auto& c : cases) {
        replay::KeptReplays kept;
        if (c.kept) kept[kShot.stage] = *c.kept;
        EXPECT_EQ(replay::keepBetter(kept, c.offered, layout), c.taken) << c.what;
        // A row without a kept shot must expect the offer to be taken, or this would read an empty
        // optional.
        EXPECT_EQ(kept.at(kShot.stage), c.taken ? c.offered : *c.kept) << c.what;
    }
}

// Binary mode compares the bytes as they are on disk. A missing file gives an empty string, which
// fails against the non-empty texts expected below.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(ReplayShelf, RefusesADamagedFileInOneLineAndSetsItAsideWithoutTouchingTheSavedGame) {
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    const std::string store = dir.file("progress.store");
    const std::string path = replay::ReplayShelf::pathBeside(store);
    EXPECT_EQ(path, dir.file("progress.replays"));
    { std::ofstream(store) << "the saved game"; }
    const std::string damaged = "pondervale replays 1\ngame 1.0.0\nstage 23 stars 9\n";
    { std::ofstream(path) << damaged; }

    replay::ReplayShelf shelf;
    shelf.open(path);
    EXPECT_TRUE(shelf.kept().empty());
    // Stops the test here if nothing was logged, because the next check takes the last line of the
    // log.
    ASSERT_EQ(log.count("REPLAY:"), 1);
    EXPECT_EQ(log.lines.back(), "REPLAY: '" + path + "' is refused: line 3 is not a kept shot");

    // The next clear starts a fresh file; the refused one is kept aside, the saved game as it was.
    EXPECT_TRUE(shelf.offer({kShot, 2}, kShot.layout));
    EXPECT_EQ(contents(path + ".refused"), damaged);
    EXPECT_EQ(contents(store), "the saved game");
    // A second shelf reads from the file, which shows that the offer was written and not only kept
    // in memory.
    replay::ReplayShelf reread;
    reread.open(path);
    ASSERT_NE(reread.find(23), nullptr);
    EXPECT_EQ(*reread.find(23), (replay::KeptReplay{kShot, 2}));
    // Not better: nothing written.
    const auto written = std::filesystem::last_write_time(path);
    EXPECT_FALSE(reread.offer({kShot, 1}, kShot.layout));
    // An equal time stamp shows that the file was left alone; comparing contents would miss a
    // rewrite of the same bytes.
    EXPECT_EQ(std::filesystem::last_write_time(path), written);
    // Still the one line from the first open: neither the fresh file nor the two offers logged
    // another.
    EXPECT_EQ(log.count("REPLAY:"), 1);
}

}  // namespace
