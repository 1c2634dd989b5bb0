// A store that cannot be written (here: a folder where the commit's temporary file must go, which
// stops root as well as anyone else): the game plays on, nothing saved before is lost, the daily
// gift is not handed out as if it were kept, and the scenario run fails at its end, saying why.
#include "apps/pondervale-headless/ScenarioRunner.h"
#include "engine/resources/AssetFiles.h"
#include "engine/services/KeyValueStore.h"
#include "game/app/GameApp.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>

namespace {

TEST(FailedSave, TheRunFailsAtItsEndAndTheGiftIsNotShownAsKept) {
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    engine::setAssetRoot(PV_ASSETS_DIR);
    const std::string path = dir.file(engine::kStoreFileName);
    engine::StoreEntries saved;
    {
        engine::KeyValueStore store;
        store.setFilePath(path);
        store.setInteger("challenge_stage", 12);
        store.setInteger("ball", 3);
        store.setBool("sound", true);
        ASSERT_TRUE(store.flush());
        saved = store.entries();
    }
    std::filesystem::create_directory(path + ".tmp");

    // Into the stage list, where the daily gift is due a second after it opens.
    const std::string script = "launch\nwait 0.5\ntap 96 194\nwait 2.8\ndump\n";
    headless::ScenarioSetup setup{"gift.scenario", path, {2025, 6, 1}, [] { return std::make_unique<GameApp>(); }, {}};
    std::ostringstream dumps, errors;
    const int status = headless::runScenario(headless::parseScenario(script, GameApp::kDesignResolution), setup, dumps, errors);

    EXPECT_EQ(status, headless::kRunFailed);
    // The start scene's sound switch finds the file as it was and writes nothing: the first commit,
    // and the first to fail, is the stage list's daily gift, in the second wait.
    EXPECT_NE(errors.str().find("gift.scenario:4: the store could not be saved: creating the temporary file failed"),
              std::string::npos)
        << errors.str();
    const nlohmann::json dump = nlohmann::json::parse(dumps.str());
    EXPECT_EQ(dump["scene"], "StageScene");
    EXPECT_EQ(dump["store"]["ball"], 3);
    EXPECT_EQ(dump["store"].value("time", 0), 0);
    EXPECT_EQ(dumps.str().find("Pop_todayball"), std::string::npos);

    engine::KeyValueStore reloaded;
    reloaded.setFilePath(path);
    EXPECT_EQ(reloaded.entries(), saved);
}

}  // namespace
