#include "app/game.h"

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

#include <fmt/format.h>

#include <exception>
#include <iostream>
#include <memory>
#include <string>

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
    // Last, once every class it may name is registered.
    ApplyStartOrder(StartOrderTable());
}

int RunGame(const CommandLine& commandLine) {
    std::unique_ptr<Application> application;
    try {
        application = std::make_unique<Application>(commandLine.options);
        RegisterSubsystems();
        InstallEngineServices(*application);
        InstallSdk(*application);
        if (commandLine.checkContent) return CheckContent(std::cerr);
        if (const int code = OpenFirstScene(*application, commandLine.options.scene); code != 0) return code;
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
