#include "tests/game/play/StageFixture.h"

#include <array>

#include "engine/base/Ref.h"
#include "engine/menu/Menu.h"

namespace stagetest {

namespace {

std::uint32_t crc32(const std::vector<std::uint8_t>& bytes, std::size_t from) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void chunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
    put32(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    put32(png, crc32(png, start));
}

}  // namespace

void writePng(const std::filesystem::path& path, std::uint32_t w, std::uint32_t h) {
    // 1-bit grey keeps the big pictures small: a filter byte and w/8 bytes per row.
    const std::size_t rowBytes = 1 + (w + 7) / 8;
    const std::vector<std::uint8_t> raw(rowBytes * h, 0);
    std::vector<std::uint8_t> zlib = {0x78, 0x01};
    std::size_t at = 0;
    do {  // stored deflate blocks of at most 65535 bytes
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        zlib.insert(zlib.end(), {static_cast<std::uint8_t>(last ? 1 : 0), static_cast<std::uint8_t>(n),
                                 static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(~n),
                                 static_cast<std::uint8_t>(~n >> 8)});
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                    raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32(zlib, (b << 16) | a);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, w);
    put32(header, h);
    header.insert(header.end(), {1, 0, 0, 0, 0});  // 1-bit grey
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", zlib);
    chunk(png, "IEND", {});
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                static_cast<std::streamsize>(png.size()));
}

const std::string& assetRoot() {
    // One folder per test process, removed when the process ends.
    static const testsupport::TempDir folder;
    static const std::string root = [] {
        const std::filesystem::path& dir = folder.path();
        struct Picture { const char* path; std::uint32_t w, h; };
        const Picture pictures[] = {
            {"game/ball_man.png", 100, 100},    {"game/block_s.png", 1000, 1000},
            {"game/block_c.png", 960, 960},     {"game/block_n.png", 1000, 1000},
            {"game/ground.png", 1440, 80},      {"game/direction.png", 60, 150},
            {"game/power.png", 100, 300},       {"game/star_menu.png", 80, 80},
            {"game/select_position.png", 200, 60},
        };
        for (const Picture& p : pictures) writePng(dir / p.path, p.w, p.h);
        return dir.string();
    }();
    return root;
}

engine::Ref* ballButtonOf(GameScene_Stage* stage) {
    return stage->ball_menu->getChildren().front();
}

void StageTest::resetDirector() {
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    engine::View* view = engine::View::create("headless", engine::Size(288, 512));
    view->setDesignResolutionSize(288, 512, engine::ResolutionPolicy::ExactFit);
    director.setView(view);
}

void StageTest::SetUp() {
    resetDirector();
    engine::setAssetRoot(assetRoot());
    store().setFilePath(dir.file("store.bin"));
    engine::Platform::installAudioPlayer(&audio);
    AudioManager::getAudioInstance()->setisSoundOn(true);
    audio.reset();
    srand48(7);
}

void StageTest::TearDown() { engine::Director::getInstance().reset(); }

GameScene_Stage* StageTest::start(int stageNumber) {
    setStore(ProgressKey::current_stage, stageNumber);
    engine::Scene* scene = createStageGroupScene(stageNumber);
    EXPECT_NE(scene, nullptr);
    engine::Director::getInstance().runWithScene(scene);
    stage = dynamic_cast<GameScene_Stage*>(scene->getChildren().front());
    EXPECT_NE(stage, nullptr);
    return stage;
}

engine::Node* StageTest::runningLayer() const {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (auto* fade = dynamic_cast<engine::Transition*>(scene)) scene = fade->getIncomingScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}

void StageTest::frames(int count) {
    for (int i = 0; i < count; ++i) engine::Director::getInstance().mainLoop(kFrame);
}

void StageTest::touch(engine::TouchPhase phase, engine::Vec2 at) {
    engine::Director::getInstance().queueTouch(phase, at);
    frames(1);
}

void StageTest::tap(engine::Vec2 at) {
    touch(engine::TouchPhase::Began, at);
    touch(engine::TouchPhase::Ended, at);
}

void StageTest::backKey() {
    engine::Director::getInstance().queueKeyReleased(engine::KeyCode::Back);
    frames(1);
}

void StageTest::placeBall(float x) {
    seconds(4.1f);
    ASSERT_TRUE(stage->ball_ready);
    touch(engine::TouchPhase::Began, {144, 100});
    touch(engine::TouchPhase::Moved, {x, 100});
    touch(engine::TouchPhase::Ended, {x, 100});
    ASSERT_TRUE(stage->position_chosen);
}

void StageTest::moveBallTo(engine::Vec2 at) {
    stage->ball_body->SetTransform(b2Vec2(at.x / 32, at.y / 32), 0);
    stage->ball_body->SetLinearVelocity(b2Vec2(0, 0));
    frames(1);
}

void StageTest::post(const char* channel, int code) {
    engine::NotificationCenter::getInstance().postNotification(channel,
                                                               engine::RefString::create(std::to_string(code)));
}

long StageTest::effects(const std::string& path) const {
    long n = 0;
    for (const auto& r : audio.requests()) {
        if (r.kind == headless::AudioRequest::Kind::PlayEffect && r.path == path) ++n;
    }
    return n;
}

}  // namespace stagetest
