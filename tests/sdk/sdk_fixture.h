#pragma once

#include "engine/prefs/prefs_files.h"
#include "sdk/card_desk.h"
#include "sdk/channel/channel_sdk.h"
#include "sdk/headless_presenter.h"
#include "sdk/publisher/publisher_sdk.h"
#include "sdk/sdk_setup.h"
#include "support/app_fixture.h"

#include <string>
#include <vector>

namespace tf::testing {

/// An application with a data folder of its own, into which a test writes services.json before
/// installing the SDKs. Cards wait for the test to press their buttons unless it says otherwise.
class SdkTest : public AppTest {
protected:
    void SetUp() override {
        options_.dataDir = folder_.path();
        AppTest::SetUp();
    }

    /// Writes `services` as services.json (none when empty) and installs the SDKs.
    void Install(const std::string& services = "") {
        std::filesystem::remove(folder_ / "services.json");
        if (!services.empty()) test::WriteText(folder_ / "services.json", services);
        InstallSdk(app());
        auto presenter = std::make_unique<HeadlessPresenter>(HeadlessPresenter::Answering::Manual);
        presenter_ = presenter.get();
        desk().SetPresenter(std::move(presenter));
    }

    /// Starts the game again and installs the SDKs with other services.
    void Reinstall(const std::string& services = "") {
        Restart(options_);
        Install(services);
    }

    PublisherSdk& publisher() { return *app().FindService<PublisherSdk>(); }
    ChannelSdk& channel() { return *app().FindService<ChannelSdk>(); }
    CardDesk& desk() { return *app().FindService<CardDesk>(); }
    HeadlessPresenter& presenter() { return *presenter_; }

    /// The lines of events.jsonl, none when there is no file.
    std::vector<std::string> EventLines() const {
        std::vector<std::string> lines;
        if (!std::filesystem::exists(folder_ / "events.jsonl")) return lines;
        const std::string text = test::ReadText(folder_ / "events.jsonl");
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        if (start < text.size()) lines.push_back(text.substr(start) + " <no line break>");
        return lines;
    }

    test::TempFolder folder_;

private:
    HeadlessPresenter* presenter_ = nullptr;
};

}  // namespace tf::testing
