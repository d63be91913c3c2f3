#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

namespace tf {

/// What the publisher's stand-in answers.
struct PublisherSettings {
    bool interstitials = false;  // interstitials are available and shown
    bool gdpr = false;           // privacy consent applies
};

/// What the channel's stand-in answers.
struct ChannelSettings {
    std::string name;                        // the channel's name
    bool rewarded = true;                    // rewarded advertisements are ready
    bool banners = false;                    // banners are shown
    std::map<std::string, int> everyLevels;  // placement -> shown every n-th level
    bool exitDialog = false;                 // the channel has its own exit dialog
    bool promotion = false;                  // a cross-promotion item is available
};

/// The stand-ins' answers, read from the optional services.json of the data folder. Every key is
/// optional and falls back to the defaults above; `remote` holds the remote settings as texts.
struct ServicesConfig {
    std::map<std::string, std::string> remote;
    PublisherSettings publisher;
    ChannelSettings channel;
};

/// Reads the settings from JSON text. A text that does not parse gives the defaults; a value of
/// the wrong type leaves that setting at its default. Each problem is one line on `errors`.
ServicesConfig ParseServicesConfig(std::string_view text, std::ostream& errors);

/// Reads the file; a missing one gives the defaults silently, an unreadable one with a line.
ServicesConfig ReadServicesConfig(const std::filesystem::path& file, std::ostream& errors);

}  // namespace tf
