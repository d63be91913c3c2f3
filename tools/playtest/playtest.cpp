#include "playtest.h"

#include "app/command_line.h"
#include "app/game.h"
#include "engine/application.h"
#include "engine/core/fault.h"
#include "engine/core/time.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/screen_capture.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "player/character/game_connector.h"
#include "player/character/player_stats_handler.h"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

namespace tf::playtest {
namespace {

constexpr float kFrameTime = 1.0f / 60;
// Without --levels or --frames a run stops after half an hour of play.
constexpr int kDefaultFrames = 60 * 60 * 30;
// A careful player who finishes no level in five minutes of game time is stuck.
constexpr double kStuckSeconds = 5 * 60;
// Frames to let a new scene or screen settle before it is photographed.
constexpr int kSceneSettleFrames = 45;
constexpr int kScreenSettleFrames = 20;

/// Where the run stands in the campaign, as the game saved it: later positions compare greater.
struct Position {
    int pack = 0;
    int level = 0;
    auto operator<=>(const Position&) const = default;
};

Position SavedPosition(const PrefStore& prefs) {
    return {prefs.GetInt("G_Current_Pack", 0), prefs.GetInt("G_Current_Level", 0)};
}

/// True while the scene's agent lies dead.
bool AgentDead() {
    if (!SingletonMono<GameConnector>::instance()) return false;
    const PlayerStatsHandler* stats = GameConnector::PlayerStats();
    return stats && stats->Dead();
}

std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash = 1469598103934665603ull) {
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

/// Folds where every active object of the loaded scenes stands into `hash`, so that two runs with
/// the same seed and touches can be seen to end in the same world, not only the same saved game.
std::uint64_t HashWorld(std::uint64_t hash) {
    const auto fold = [&](const auto& self, const Transform& transform) -> void {
        if (!transform.object().activeInHierarchy()) return;
        const glm::vec3 p = transform.position();
        hash = Fnv1a(fmt::format("{} {:.4f} {:.4f} {:.4f};", transform.object().name(), p.x, p.y, p.z), hash);
        for (const Transform* child : transform.children()) self(self, *child);
    };
    for (Scene* scene : Search::LoadedScenes())
        for (const Transform* root : scene->roots()) fold(fold, *root);
    return hash;
}

/// The names of the canvases on show, which change when a screen opens or closes.
std::set<std::string> ShownCanvases() {
    std::set<std::string> names;
    for (Canvas* canvas : Search::FindObjectsOfType<Canvas>())
        if (canvas->enabled() && canvas->object().activeInHierarchy()) names.insert(canvas->object().name());
    return names;
}

/// Photographs each new scene and each new set of screens once they have settled.
class Photographer {
public:
    explicit Photographer(std::filesystem::path folder) : folder_(std::move(folder)) {
        std::filesystem::create_directories(folder_);
    }

    void AfterFrame() {
        const std::string scene = Scenes::Active().name();
        if (scene != scene_) {
            scene_ = scene;
            Plan(kSceneSettleFrames, scene);
        }
        std::set<std::string> canvases = ShownCanvases();
        if (canvases != canvases_) {
            std::string added;
            for (const std::string& name : canvases)
                if (!canvases_.contains(name)) added = name;
            canvases_ = std::move(canvases);
            if (!added.empty() && pending_ < 0) Plan(kScreenSettleFrames, scene_ + "_" + added);
        }
        if (pending_ >= 0 && pending_-- == 0)
            ScreenCapture::CaptureScreenshot(folder_ / fmt::format("{:03}_{}.png", ++count_, what_));
    }

private:
    void Plan(int frames, std::string what) {
        pending_ = frames;
        what_ = std::move(what);
        for (char& c : what_)
            if (c == '/' || c == ' ') c = '_';
    }

    std::filesystem::path folder_;
    std::string scene_;
    std::set<std::string> canvases_;
    int pending_ = -1;
    std::string what_;
    int count_ = 0;
};

}  // namespace

std::string PlaytestResult::ToJson() const {
    return fmt::format(
        R"({{"levels_done": {}, "deaths": {}, "frames": {}, "faults": {}, "stuck": {}, "state_hash": "{}"}})",
        levelsDone, deaths, frames, faults, stuck ? "true" : "false", stateHash);
}

PlaytestResult RunPlaytest(const PlaytestOptions& options) {
    PlaytestResult result;
    AppOptions appOptions;
    appOptions.dataDir = options.dataDir;
    appOptions.contentDir = app::FindContent();
    appOptions.seed = options.seed;
    appOptions.fixedFrameTime = kFrameTime;
    appOptions.headless = options.shots.empty();
    // Photographs are drawn off screen, so a run never opens a window.
    if (!appOptions.headless) setenv("SDL_VIDEODRIVER", "offscreen", 0);

    auto application = std::make_unique<Application>(appOptions);
    const std::uint64_t seed = appOptions.seed.value_or(application->seed());
    std::unique_ptr<Pilot> pilot;
    // A new application starts with no observer, so it is set once the application exists.
    const auto prepare = [&] {
        faults::SetObserver([&](const Fault&) { ++result.faults; });
        app::PrepareGame(*application);
        pilot = MakePilot(options.style, seed + static_cast<std::uint64_t>(result.frames));
    };
    prepare();
    std::optional<Photographer> photographer;
    if (!options.shots.empty()) photographer.emplace(options.shots);

    const int frameLimit = options.frames > 0 ? options.frames : (options.levels > 0 ? 0 : kDefaultFrames);
    Position reached = SavedPosition(application->prefs());
    double sinceLevelDone = 0;
    bool wasDead = false;
    for (;;) {
        if (frameLimit > 0 && result.frames >= frameLimit) break;
        if (options.levels > 0 && result.levelsDone >= options.levels) break;
        if (application->quitting()) {
            // A player who closed the game opens it again on what the data folder holds; a run
            // without a frame budget ends there.
            if (frameLimit == 0) break;
            faults::SetObserver(nullptr);
            application.reset();
            application = std::make_unique<Application>(appOptions);
            prepare();
            wasDead = false;
        }
        pilot->Act(*application, application->input(), result.frames);
        application->Frame(kFrameTime);
        ++result.frames;
        sinceLevelDone += Time::deltaTime();
        if (photographer) photographer->AfterFrame();

        const bool dead = AgentDead();
        if (dead && !wasDead) ++result.deaths;
        wasDead = dead;

        const Position now = SavedPosition(application->prefs());
        if (now > reached) {
            ++result.levelsDone;
            sinceLevelDone = 0;
        }
        reached = now;
        if (options.style == Style::Careful && sinceLevelDone > kStuckSeconds) {
            result.stuck = true;
            break;
        }
    }

    application->prefs().Save();
    std::ifstream file(options.dataDir / "prefs.json", std::ios::binary);
    const std::string saved{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::uint64_t hash = HashWorld(Fnv1a(saved));
    hash = Fnv1a(fmt::format("{} {} {}", result.frames, result.levelsDone, result.deaths), hash);
    result.stateHash = fmt::format("{:016x}", hash);
    faults::SetObserver(nullptr);
    return result;
}

}  // namespace tf::playtest
