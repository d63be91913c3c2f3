/*
 * Runs the game in an offscreen window so that tests can tap real cards and save pictures of them.
 * Start builds the application, registers the types, installs the engine services and then the
 * SDKs, and puts the cards on screen before the first frame. Taps and shots then move the game on
 * by frames of a fixed length. The fault counters last as long as the fixture, so they run on when
 * a test starts the game again.
 */
#include "card_screen_fixture.h"

#include "engine/core/fault.h"
#include "engine/engine_setup.h"
#include "engine/render/render_service.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "sdk/sdk_setup.h"

#include <cstdlib>
#include <filesystem>

namespace tf::testing {

void CardScreenTest::Start(glm::ivec2 size) {
    // A test may call Start again after SetUp did; the old application has to be gone before its
    // data folder is replaced below.
    Stop();
    // The zero keeps a driver that the environment already names.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    folder_ = std::make_unique<test::TempFolder>();
    test::WriteText(*folder_ / "services.json", R"({
        "publisher": {"interstitials": true},
        "channel": {"rewarded": true, "banners": true, "exitDialog": true, "promotion": true}})");
    AppOptions options;
    options.seed = 1;
    options.fixedFrameTime = kFrame;
    options.width = size.x;
    options.height = size.y;
    options.contentDir = std::filesystem::path(TF_GAME_CONTENT);
    options.dataDir = folder_->path();
    app_ = std::make_unique<Application>(options);
    RegisterEngineTypes();
    RegisterSdkTypes();
    InstallEngineServices(*app_);
    InstallSdk(*app_);
    PresentCardsOnScreen(*app_);
    faults::SetPrinting(true);
    faults::SetObserver([this](const Fault& fault) {
        // With one fault expected, the first passes and a second fails the test at once; too few
        // show only in TearDown.
        ++seen_;
        if (seen_ > expected_) ADD_FAILURE() << "unexpected fault in " << fault.where << ": " << fault.what;
    });
    scene_ = &app_->world().CreateScene("Test");
    Step();
}

void CardScreenTest::Stop() {
    // The observer is still set here, so a fault during shutdown counts too. It captures this
    // fixture and must be cleared before the fixture goes.
    app_.reset();
    faults::SetObserver({});
    scene_ = nullptr;
}

void CardScreenTest::TearDown() {
    Stop();
    EXPECT_EQ(seen_, expected_) << "a fault the test expected did not happen";
}

void CardScreenTest::Step(int count) {
    for (int i = 0; i < count; ++i) app_->Frame(kFrame);
}

void CardScreenTest::StepSeconds(float seconds) {
    // Rounds up to whole frames: 0.02 s is 1.2 frames and runs 2.
    Step(static_cast<int>(std::ceil(seconds / kFrame)));
}

glm::vec2 CardScreenTest::ScreenCentre(const Transform& rect) {
    // On an overlay canvas world units are screen pixels.
    const auto corners = static_cast<const RectTransform&>(rect).worldCorners();
    return glm::vec2(corners[0] + corners[2]) * 0.5f;
}

void CardScreenTest::Tap(glm::vec2 screen) {
    app_->input().FeedTouch(0, screen, TouchPhase::Began);
    Step();
    app_->input().FeedTouch(0, screen, TouchPhase::Ended);
    Step();
}

void CardScreenTest::TapOn(CardKind kind, const std::string& path) {
    SceneObject* part = Part(kind, path);
    ASSERT_NE(part, nullptr) << path << " of the card is not there";
    ASSERT_TRUE(part->activeInHierarchy()) << path << " of the card is hidden";
    Tap(ScreenCentre(part->transform()));
}

SceneObject* CardScreenTest::Part(CardKind kind, const std::string& path) {
    SceneObject* card = presenter().Find(kind);
    if (!card) return nullptr;
    Transform* found = card->transform().Find(path);
    return found ? &found->object() : nullptr;
}

void CardScreenTest::Shot(const std::string& name) {
    // Runs even when no folder is named, so a test passes the same frames with or without
    // pictures.
    Step();
    const char* folder = std::getenv("TF_TEST_SHOTS");
    if (!folder) return;
    RenderService* service = app_->FindService<RenderService>();
    ASSERT_NE(service, nullptr);
    SavePng(service->ReadScreen(), std::filesystem::path(folder) / (name + ".png"));
}

}  // namespace tf::testing
