/*
 * Pushes window events into SDL's queue and checks that the application pauses, saves and resumes.
 * Each case handles the away event in a single frame, then lets Run take the matching return
 * event, while a component records the pause calls and ends the run. That record is static, so it
 * outlives each application and has to be cleared for every case.
 */
#include "engine/application.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/window.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tf {
namespace {

/// Notes what the application tells it, and quits after some frames.
class PauseWatcher : public Component {
public:
    int framesLeft = 3;
    static inline std::vector<bool> pauses;  // kept after the application that ends with Run

protected:
    void OnFrame() override {
        // The third call brings the count to 0 and quits, which is what makes Run return in the
        // test.
        if (--framesLeft == 0) Application::Get().Quit();
    }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

void PushWindowEvent(Window& window, SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    // SDL window events name their window by id, not by pointer.
    event.window.windowID = SDL_GetWindowID(window.handle());
    event.window.event = static_cast<Uint8>(id);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

TEST(SystemEvents, AWindowOutOfSightSavesAndWaitsUntilItIsBack) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tf-away-" + std::to_string(getpid()));
    const std::pair<SDL_WindowEventID, SDL_WindowEventID> cases[] = {
        {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
        {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
    };
    for (const auto& [away, back] : cases) {
        SCOPED_TRACE(away);
        // Starting without a folder means that a prefs.json found later was written by this case.
        std::filesystem::remove_all(dir);
        AppOptions options;
        options.seed = 1;
        options.dataDir = dir;
        options.fixedFrameTime = 1.0f / 60;
        Application app(options);
        ASSERT_NE(app.window(), nullptr);
        app.Frame(1.0f / 60);  // whatever the new window says about itself
        SceneObject::Create("Watcher", app.world().CreateScene("Test")).Add<PauseWatcher>();
        PauseWatcher::pauses.clear();
        // An unsaved change gives the pause something to write, as a store without changes writes
        // nothing.
        app.prefs().SetInt("G_Money", 5);

        PushWindowEvent(*app.window(), away);
        app.Frame(1.0f / 60);
        EXPECT_TRUE(app.paused());
        EXPECT_EQ(PauseWatcher::pauses, std::vector<bool>{true});
        EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json")) << "saved on the way out";

        // The loop waits while away; coming back lets it run to the watcher's quit.
        PushWindowEvent(*app.window(), back);
        EXPECT_EQ(app.Run(), 0);
        EXPECT_EQ(PauseWatcher::pauses, (std::vector<bool>{true, false}));
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tf
