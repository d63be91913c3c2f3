#include "app/game.h"

#include "app/showcase/showcase_director.h"
#include "app/start_order.h"

#include "economy/economy_types.h"
#include "enemies/enemies_types.h"
#include "engine/application.h"
#include "engine/content/content.h"
#include "engine/content/content_check.h"
#include "engine/engine_setup.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "flow/flow_types.h"
#include "flow/services/remote_config_initter.h"
#include "flow/startup/core_scene_loader.h"
#include "framework/framework_types.h"
#include "player/player_types.h"
#include "sdk/sdk_setup.h"
#include "ui/ui_types.h"

#include <fmt/format.h>

#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace tf::app {
namespace {

/// Builds the scene that the game opens first (the one --scene names, else the first of the build
/// list) once, in a scratch application without a window, so that a missing scene or broken content
/// is told with its place before any window opens. Returns the exit code to stop with, or 0.
int CheckFirstScene(const AppOptions& options) {
    AppOptions scratchOptions = options;
    scratchOptions.headless = true;
    scratchOptions.dataDir.clear();  // it saves nothing
    Application scratch(scratchOptions);
    RegisterSubsystems();
    InstallEngineServices(scratch);
    Content& content = Content::Get();
    try {
        const std::vector<std::string> build = content.BuildList();
        std::string first = options.scene;
        if (!first.empty() && !content.SceneExists(first)) {
            std::cerr << "--scene: there is no scene named \"" << first << "\" (no file scenes/" << first << ".yaml in "
                      << content.folder().string() << ")\n";
            return 2;
        }
        if (first.empty() && !build.empty()) first = build.front();
        if (!first.empty()) content.BuildScene(first, scratch.world().CreateScene(first));
    } catch (const ContentError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}

/// Sets the build list and asks for the first scene, or the one --scene names.
void OpenFirstScene(Application& application, const std::string& scene) {
    application.world().SetBuildList(Content::Get().BuildList());
    if (!scene.empty())
        Scenes::Load(scene);
    else if (Scenes::BuildCount() > 0)
        Scenes::Load(0);
}

/// "Top Floor could not start: the reason." for an exception that ended the game.
std::string OneSentence(std::string_view what, std::exception_ptr error) {
    std::string reason = "an exception of unknown type";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        reason = exception.what();
    } catch (...) {
    }
    std::string sentence = fmt::format("{}: {}", what, reason);
    if (!sentence.ends_with('.')) sentence += '.';
    return sentence;
}

}  // namespace

void RegisterSubsystems() {
    RegisterEngineTypes();
    RegisterFrameworkTypes();
    RegisterSdkTypes();
    RegisterPlayerTypes();
    RegisterEnemyTypes();
    RegisterFlowTypes();
    RegisterUiTypes();
    RegisterEconomyTypes();
    RegisterShowcaseTypes();
    // Last, once every class it may name is registered.
    ApplyStartOrder(StartOrderTable());
}

void PrepareGame(Application& application) {
    RegisterSubsystems();
    InstallEngineServices(application);
    InstallSdk(application);
    TessaryApp::init();
    CoreSceneLoader::Init(application);
    if (!application.options().headless) PresentCardsOnScreen(application);
    OpenFirstScene(application, application.options().scene);
}

int RunGame(const CommandLine& commandLine) {
    std::unique_ptr<Application> application;
    try {
        if (!commandLine.checkContent)
            if (const int code = CheckFirstScene(commandLine.options); code != 0) return code;
        application = std::make_unique<Application>(commandLine.options);
        if (commandLine.checkContent) {
            RegisterSubsystems();
            InstallEngineServices(*application);
            InstallSdk(*application);
            return CheckContent(std::cerr);
        }
        PrepareGame(*application);
    } catch (const WindowError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    } catch (...) {
        std::cerr << OneSentence("Top Floor could not start", std::current_exception()) << "\n";
        return 1;
    }
    try {
        return application->Run();
    } catch (...) {
        std::cerr << OneSentence("Top Floor stopped", std::current_exception()) << "\n";
        return 1;
    }
}

}  // namespace tf::app
