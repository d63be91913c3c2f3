#pragma once

#include "engine/scene/component.h"
#include "framework/extensions/scene_reference.h"

namespace tf {

template <class T>
class Type;
class LevelsFlow;
class RectTransform;
class UiImage;
class SceneObject;
struct SceneId;
enum class LoadMode;

/// The splash of the first scene: the channel's title, the logo and the loading bar. It waits for
/// the publisher's SDK, plays the splash, measures the device once on the first run, and then
/// loads the saved level.
class GameStartCustom : public Component {
public:
    static void Describe(Type<GameStartCustom>& type);

    static constexpr const char* BENCHMARK_NEEDED = "G_Benchmark_Needed";
    static constexpr const char* BENCHMARK_RESULT = "G_Benchmark_Result";
    /// Canvas units of the full bar.
    static constexpr float kBarWidth = 660;

    void SetBar(float percent);
    void LerpBar(float percent, float time);

    Ref<LevelsFlow> flow;
    SceneReference benchmarkScene;
    Ref<RectTransform> bar;
    Ref<UiImage> splashScreenLogo;
    Ref<SceneObject> obj_title;  // any other channel
    Ref<SceneObject> hw_title;   // "huawei"
    Ref<SceneObject> xb_title;   // "opposd"

protected:
    void OnCreate() override;

private:
    Routine StartUp();
    void OnSceneLoaded(SceneId scene, LoadMode mode);
};

/// The simple start: waits for the publisher's SDK, then loads the scene at build index 1.
class GameStart : public Component {
protected:
    void OnCreate() override;

private:
    Routine WaitAndLoad();
};

}  // namespace tf
