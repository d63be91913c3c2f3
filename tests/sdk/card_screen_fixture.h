#pragma once

#include "engine/application.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs_files.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "sdk/canvas_presenter.h"
#include "sdk/card_desk.h"
#include "sdk/channel/channel_sdk.h"
#include "sdk/publisher/publisher_sdk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tf::testing {

/// A game with an offscreen window, the game's own content and the SDK stand-ins drawing their
/// cards on screen, answering from a services.json that offers everything. Any unexpected fault
/// fails the test.
class CardScreenTest : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    /// Screen pixels per interface unit at 540 x 960.
    static constexpr float kScale = 0.5f;

    void SetUp() override { Start({540, 960}); }
    void TearDown() override;

    /// Starts the game afresh with a window of `size` pixels.
    void Start(glm::ivec2 size);

    void Step(int count = 1);
    void StepSeconds(float seconds);

    /// The centre of an interface rectangle on the screen.
    static glm::vec2 ScreenCentre(const Transform& rect);
    /// A finger down and, a frame later, up again at `screen`.
    void Tap(glm::vec2 screen);
    /// Taps the centre of the object at `path` below the newest card of `kind`; fails when the
    /// card or the object is not on screen.
    void TapOn(CardKind kind, const std::string& path);

    /// The object at `path` below the newest card of `kind`, or nullptr.
    SceneObject* Part(CardKind kind, const std::string& path);

    /// Runs a frame and saves what the window shows as NAME.png in the folder that TF_TEST_SHOTS
    /// names, when it names one.
    void Shot(const std::string& name);

    Application& app() { return *app_; }
    Scene& scene() { return *scene_; }
    CardDesk& desk() { return *app_->FindService<CardDesk>(); }
    CanvasPresenter& presenter() { return static_cast<CanvasPresenter&>(desk().presenter()); }
    ChannelSdk& channel() { return *app_->FindService<ChannelSdk>(); }
    PublisherSdk& publisher() { return *app_->FindService<PublisherSdk>(); }

    void ExpectFaults(std::size_t count) { expected_ += count; }

    std::unique_ptr<test::TempFolder> folder_;

private:
    void Stop();

    std::unique_ptr<Application> app_;
    Scene* scene_ = nullptr;
    std::size_t seen_ = 0, expected_ = 0;
};

}  // namespace tf::testing
