/*
 * Wires the local SDKs into an application. `InstallSdk` reads the settings, creates the shared
 * log and the card desk, builds both SDKs on top of them and adds a hook that drives all three in
 * the input phase. `PresentCardsOnScreen` is a separate step for games with a window and has to
 * come after `InstallSdk`, because it needs the desk.
 */
#include "sdk/sdk_setup.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "sdk/canvas_presenter.h"
#include "sdk/card_desk.h"
#include "sdk/card_view.h"
#include "sdk/channel/local_channel_sdk.h"
#include "sdk/event_log.h"
#include "sdk/publisher/local_publisher_sdk.h"
#include "sdk/services_config.h"

#include <iostream>
#include <memory>
#include <stdexcept>

namespace tf {

void RegisterSdkTypes() {
    RegisterEnum<CardButton>({{"Close", CardButton::Close},
                              {"Rate", CardButton::Rate},
                              {"NotNow", CardButton::NotNow},
                              {"Quit", CardButton::Quit},
                              {"Stay", CardButton::Stay}});
    Types::Register<CardView>("CardView");
}

void InstallSdk(Application& application) {
    // The desk doubles as the mark of an earlier installation. Checking it before anything is
    // added means a second call throws without adding a second hook.
    if (application.FindService<CardDesk>()) throw std::logic_error("the SDKs are installed already");
    const std::filesystem::path& dataDir = application.options().dataDir;
    ServicesConfig config;
    std::filesystem::path events;
    // With no data folder, `config` keeps its member defaults and `events` stays an empty path.
    if (!dataDir.empty()) {
        config = ReadServicesConfig(dataDir / "services.json", std::cerr);
        events = dataDir / "events.jsonl";
    }
    auto log = std::make_shared<EventLog>(events);
    // The desk is added first because both SDK constructors take a reference to it.
    CardDesk& desk = application.AddService(std::make_unique<CardDesk>());
    auto publisher = std::make_unique<LocalPublisherSdk>(std::move(config.remote), config.publisher, log, desk);
    auto channel = std::make_unique<LocalChannelSdk>(std::move(config.channel), log, desk);
    // Registered under the interface, so the game finds it without knowing the local class.
    application.AddService<PublisherSdk>(std::move(publisher));
    application.AddService<ChannelSdk>(std::move(channel));
    // Platform answers arrive with the input, before the game's own code runs in the frame. The
    // services are looked up each time, so that a test may put others in their place.
    application.AddPhaseHook(Phase::Input, "SDK answers and cards", [&application] {
        // The cast gives null both for a missing service and for another implementation, and the
        // step is then skipped.
        if (auto* publisher = dynamic_cast<LocalPublisherSdk*>(application.FindService<PublisherSdk>()))
            publisher->Frame();
        if (auto* channel = dynamic_cast<LocalChannelSdk*>(application.FindService<ChannelSdk>())) channel->Frame();
        // Runs last, after both SDKs have had their step in this frame.
        if (CardDesk* desk = application.FindService<CardDesk>()) desk->Frame();
    });
}

void PresentCardsOnScreen(Application& application) {
    CardDesk* desk = application.FindService<CardDesk>();
    if (!desk) throw std::logic_error("the SDKs are not installed");
    desk->SetPresenter(std::make_unique<CanvasPresenter>());
}

}  // namespace tf
