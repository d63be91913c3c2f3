#include "app/game.h"

#include "app/showcase/showcase_director.h"
#include "app/start_order.h"

#include "engine/application.h"
#include "engine/content/content.h"
#include "engine/content/content_check.h"
#include "engine/engine_setup.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "framework/framework_types.h"
#include "sdk/sdk_setup.h"

#include <iostream>

namespace tf::app {
namespace {

/// Sets the build list and asks for the first scene (or the one --scene names); returns an exit code
/// when the game cannot start.
int OpenFirstScene(Application& application, const std::string& scene) {
    Content& content = Content::Get();
    try {
        application.world().SetBuildList(content.BuildList());
    } catch (const ContentError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    if (!scene.empty()) {
        if (!content.SceneExists(scene)) {
            std::cerr << "--scene: there is no scene named \"" << scene << "\" (no file scenes/" << scene << ".yaml in "
                      << content.folder().string() << ")\n";
            return 2;
        }
        Scenes::Load(scene);
    } else if (Scenes::BuildCount() > 0) {
        Scenes::Load(0);
    }
    return 0;
}

}  // namespace

void RegisterSubsystems() {
    RegisterEngineTypes();
    RegisterFrameworkTypes();
    RegisterShowcaseTypes();
    // Last, once every class it may name is registered.
    ApplyStartOrder(StartOrderTable());
}

int RunGame(const CommandLine& commandLine) {
    try {
        Application application(commandLine.options);
        RegisterSubsystems();
        InstallEngineServices(application);
        InstallSdk(application);
        if (commandLine.checkContent) return CheckContent(std::cerr);
        if (const int code = OpenFirstScene(application, commandLine.options.scene); code != 0) return code;
        return application.Run();
    } catch (const WindowError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}

}  // namespace tf::app
