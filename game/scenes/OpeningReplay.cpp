/*
 * Holds one text handed over at launch, turns it into a shot and picks the first scene from the
 * outcome. setOpeningReplay has to come before sceneAfterStart, which takes the text out, so a
 * later call opens the plain menu. readShot reports success as an empty string.
 */
#include "game/scenes/OpeningReplay.h"

#include <optional>

#include "engine/base/Log.h"
#include "game/play/GameScene_Stage.h"
#include "game/play/StageScenes.h"
#include "game/play/layouts/StageLayout.h"
#include "game/popups/Notice.h"
#include "game/replay/ReplayCode.h"
#include "game/replay/ReplayFile.h"
#include "game/scenes/MenuScene.h"

namespace {

// An empty text still counts as set, which a plain string could not tell from none.
std::optional<std::string>& opening() {
    static std::optional<std::string> text;
    return text;
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

void setOpeningReplay(std::string text) { opening() = std::move(text); }

bool hasOpeningReplay() { return opening().has_value(); }

std::string readShot(std::string_view text, ReplayShot& shot) {
    if (text.substr(0, 11) == "pondervale ") {
        const replay::DecodedFile file = replay::decodeFile(text);
        if (!file.kept) return "the replay file is refused: " + file.refusal;
        if (file.kept->empty()) return "the replay file keeps no shot";
        // The map is ordered by stage number, so this is the lowest stage kept.
        shot = file.kept->begin()->second.shot;
    } else {
        // Only a code is trimmed: a replay file must keep its final newline, or decodeFile calls
        // it cut short.
        const replay::DecodedCode code = replay::decodeCode(trimmed(text));
        if (!code.shot) return code.refusal;
        shot = *code.shot;
    }
    // `shot` is already filled in when this check refuses it, so callers must go by the returned
    // text.
    if (shot.layout != layoutChecksum(shot.stage)) return replay::kOtherStageVersion;
    return {};
}

engine::Scene* sceneAfterStart() {
    if (!opening()) return MenuScene::createScene();
    const std::string text = std::move(*opening());
    // Moving the string out leaves the optional engaged, so it has to be reset to forget the
    // replay.
    opening().reset();
    ReplayShot shot;
    const std::string refusal = readShot(text, shot);
    if (refusal.empty()) {
        engine::log("REPLAY: playing a shot of stage %d", shot.stage);
        if (engine::Scene* scene = createReplayScene(shot, AfterReplay::MainMenu)) return scene;
    }
    engine::log("REPLAY: the shot is not played: %s", refusal.c_str());
    engine::Scene* menu = MenuScene::createScene();
    showNotice(menu, refusal);
    return menu;
}
