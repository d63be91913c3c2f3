/*
 * Runs the first scene. GameStartCustom picks the title for the channel, waits for the publisher's
 * SDK and plays a timed bar animation. It then either loads the benchmark scene and continues from
 * its callback, or applies the stored rating; both ways set the quality before
 * LevelManager::GameStart. The two prefs keys carry the rating from one run to the next. GameStart
 * does without the animation and benchmark and only waits for the SDK.
 */
#include "flow/startup/game_start.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/log.h"
#include "engine/core/type.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "flow/levels/level_manager.h"
#include "flow/levels/levels_flow.h"
#include "flow/startup/benchmark_scene.h"
#include "sdk/channel/channel_sdk.h"
#include "sdk/publisher/publisher_sdk.h"

#include <string>

namespace tf {
namespace {

// Polled by both start routines; a service that is not registered yet counts as not ready, so they
// go on waiting.
bool PublisherReady() {
    const auto* publisher = Application::Get().FindService<PublisherSdk>();
    return publisher && publisher->IsInitialized();
}

std::string ChannelName() {
    const auto* channel = Application::Get().FindService<ChannelSdk>();
    return channel ? channel->GetChannel() : std::string();
}

const char* ResultName(BenchmarkResult result) {
    switch (result) {
        case BenchmarkResult::Low:
            return "Low";
        case BenchmarkResult::Medium:
            return "Medium";
        case BenchmarkResult::High:
            return "High";
    }
    return "Low";
}

// Clamping guards the cast against a stored number outside the levels: 7 becomes 2 and -1 becomes
// 0.
void ApplyQuality(int level) {
    Application::Get().SetQuality(static_cast<Quality>(std::clamp(level, 0, 2)));
}

}  // namespace

void GameStartCustom::Describe(Type<GameStartCustom>& type) {
    // `flow` and `bar` are dereferenced without a null check, hence Required; the titles and the
    // logo are tested before use.
    type.Field("flow", &GameStartCustom::flow).Required();
    type.Field("benchmarkScene", &GameStartCustom::benchmarkScene);
    type.Field("bar", &GameStartCustom::bar).Required();
    type.Field("splashScreenLogo", &GameStartCustom::splashScreenLogo);
    type.Field("obj_title", &GameStartCustom::obj_title);
    type.Field("hw_title", &GameStartCustom::hw_title);
    type.Field("xb_title", &GameStartCustom::xb_title);
}

void GameStartCustom::OnCreate() {
    const std::string channel = ChannelName();
    // Without a channel service the name is empty, which lands on this general title.
    if (obj_title) obj_title->SetActive(channel != "huawei" && channel != "opposd");
    if (hw_title) hw_title->SetActive(channel == "huawei");
    if (xb_title) xb_title->SetActive(channel == "opposd");
    SetBar(0.1f);
    StartRoutine(StartUp());
}

// `percent` is a share from 0 to 1, not a number up to 100: 0.6 gives a width of 0.6 * 660 = 396.
void GameStartCustom::SetBar(float percent) {
    glm::vec2 size = bar->sizeDelta();
    size.x = percent * kBarWidth;
    bar->SetSizeDelta(size);
}

void GameStartCustom::LerpBar(float percent, float time) {
    // Finishes a tween still running on the bar, so that two of them never write its width at once
    // and the new one starts from the old one's end.
    Tweens::Complete(*bar);
    RectTransform* rect = bar.get();
    const glm::vec2 end{percent * kBarWidth, rect->sizeDelta().y};
    Tween::To(
        *rect, [rect] { return rect->sizeDelta(); }, [rect](glm::vec2 size) { rect->SetSizeDelta(size); }, end, time);
}

Routine GameStartCustom::StartUp() {
    co_await Until([] { return PublisherReady(); });
    // LerpBar returns at once, so each call is paired with a wait of the same length. From here to
    // the benchmark decision the waits add up to 0.2 + 1.0 + 0.5 + 0.5 = 2.2 seconds.
    SetBar(0);
    LerpBar(0.2f, 0.2f);
    co_await Seconds(0.2f);
    co_await Seconds(1.0f);
    if (splashScreenLogo) {
        UiImage* logo = splashScreenLogo.get();
        // Not awaited: the 0.7 s fade overlaps the next two steps of the bar.
        Tween::To(
            *logo, [logo] { return logo->color.a; }, [logo](float alpha) { logo->color.a = alpha; }, 0.0f, 0.7f);
    }
    LerpBar(0.6f, 0.5f);
    co_await Seconds(0.5f);
    LerpBar(1, 0.5f);
    co_await Seconds(0.5f);
    PrefStore& prefs = Application::Get().prefs();
    // A missing key reads as 1, so a fresh install measures.
    if (prefs.GetInt(BENCHMARK_NEEDED, 1) == 1) {
        // Subscribed before the load is requested, so the event cannot be missed.
        Scenes::sceneLoaded().Add(*this, [this](SceneId scene, LoadMode mode) { OnSceneLoaded(scene, mode); });
        Scenes::Load(benchmarkScene.ScenePath(), LoadMode::Additive);
    } else {
        ApplyQuality(prefs.GetInt(BENCHMARK_RESULT, 0));
        LevelManager::GameStart(*flow);
    }
    LerpBar(1, 0.1f);
}

void GameStartCustom::OnSceneLoaded(SceneId scene, LoadMode) {
    Scenes::sceneLoaded().RemoveAll(*this);
    // The reference may hold a full path or a bare scene name, so both are compared.
    if (scene.path() != benchmarkScene.ScenePath() && scene.name() != benchmarkScene.ScenePath()) return;
    Log::Info("benchmark scene loaded");
    BenchmarkScene* benchmark = Search::FindObjectOfType<BenchmarkScene>();
    if (!benchmark) return;
    benchmark->RunBenchmark([this](BenchmarkResult result) {
        PrefStore& prefs = Application::Get().prefs();
        // Both keys are written before the level starts, so the next run takes the stored rating
        // and skips the measurement.
        prefs.SetInt(BENCHMARK_RESULT, static_cast<int>(result));
        prefs.SetInt(BENCHMARK_NEEDED, 0);
        ApplyQuality(static_cast<int>(result));
        LevelManager::GameStart(*flow);
        Log::Info("Benchmark result : {}", ResultName(result));
    });
}

void GameStart::OnCreate() {
    StartRoutine(WaitAndLoad());
}

Routine GameStart::WaitAndLoad() {
    co_await Until([] { return PublisherReady(); });
    Scenes::LoadAsync(1);
}

}  // namespace tf
