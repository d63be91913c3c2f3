/*
 * Turns services.json into a `ServicesConfig` that starts with its defaults and is overwritten key
 * by key. `ReadServicesConfig` loads the file and passes its text to `ParseServicesConfig`, which
 * finds the three top-level sections and gives each to its own reader. The readers write straight
 * into the config and report to the `errors` stream. A value of the wrong type costs its own
 * setting, and reading goes on with the next key.
 */
#include "sdk/services_config.h"

#include "engine/json/json.h"

#include <fmt/format.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <system_error>

namespace tf {
namespace {

constexpr const char* kFileName = "services.json";

void Problem(std::ostream& errors, std::string_view what) {
    errors << kFileName << ": " << what << "\n";
}

// "a number", "an object", "null": what a JSON value is, in words.
std::string Kind(const Json& value) {
    const std::string name(value.KindName());
    // Null takes no article, so it leaves before one is chosen.
    if (value.IsNull()) return name;
    return (value.IsObject() || value.IsArray() ? "an " : "a ") + name;
}

// `key` is the dotted path from the top of the document, so the line tells where to look. For
// `"channel": 3` it reads: services.json: "channel" should be an object, not a number; its default
// serves.
void WrongType(std::ostream& errors, std::string_view key, std::string_view expected, const Json& value) {
    Problem(errors, fmt::format("\"{}\" should be {}, not {}; its default serves", key, expected, Kind(value)));
}

void Unknown(std::ostream& errors, std::string_view key) {
    Problem(errors, fmt::format("unknown key \"{}\" is ignored", key));
}

// Reads the object under `key` of `parent`; false (after a line) when it is there but no object.
bool Section(const Json& parent, const char* key, const Json*& section, std::ostream& errors) {
    // The caller uses one pointer for all three sections. Without this reset, a missing
    // "publisher" would leave it on the "remote" object, which would then be read as publisher
    // settings.
    section = nullptr;
    const Json* found = parent.Find(key);
    // An absent section is no error: the result is true with a null `section`, which is why
    // callers test both.
    if (!found) return true;
    if (!found->IsObject()) {
        WrongType(errors, key, "an object", *found);
        return false;
    }
    section = found;
    return true;
}

// `into` is written only when the value is a boolean; otherwise it keeps the default it came with.
void ReadBool(const Json& value, std::string_view key, bool& into, std::ostream& errors) {
    if (const std::optional<bool> given = value.AsBool()) {
        into = *given;
    } else {
        WrongType(errors, key, "true or false", value);
    }
}

void ReadRemote(const Json& remote, ServicesConfig& config, std::ostream& errors) {
    for (const auto& [key, value] : remote.members()) {
        // The remote side speaks in texts: numbers keep their spelling and tables their JSON.
        if (const std::string* text = value.AsString()) {
            config.remote[key] = *text;
        } else if (value.IsNumber() || value.IsObject() || value.IsArray()) {
            // The number 5 becomes the text "5", and a table becomes one text that the game can
            // parse itself.
            config.remote[key] = value.Dump();
        } else {
            // Booleans and null end up here. The key is then left out of the map, so the game
            // finds no entry for it.
            WrongType(errors, "remote." + key, "a text, a number or a table", value);
        }
    }
}

void ReadPublisher(const Json& section, PublisherSettings& settings, std::ostream& errors) {
    for (const auto& [key, value] : section.members()) {
        const std::string path = "publisher." + key;
        if (key == "interstitials") {
            ReadBool(value, path, settings.interstitials, errors);
        } else if (key == "gdpr") {
            ReadBool(value, path, settings.gdpr, errors);
        } else {
            Unknown(errors, path);
        }
    }
}

// The keys are placement names chosen by the file's writer, so there is no unknown key to report.
// A bad entry is skipped and the others are still taken.
void ReadEveryLevels(const Json& section, ChannelSettings& settings, std::ostream& errors) {
    for (const auto& [placement, value] : section.members()) {
        if (const std::optional<int> every = value.AsInteger<int>()) {
            settings.everyLevels[placement] = *every;
        } else {
            WrongType(errors, "channel.everyLevels." + placement, "a whole number", value);
        }
    }
}

void ReadChannel(const Json& section, ChannelSettings& settings, std::ostream& errors) {
    for (const auto& [key, value] : section.members()) {
        const std::string path = "channel." + key;
        if (key == "name") {
            if (const std::string* name = value.AsString()) {
                settings.name = *name;
            } else {
                WrongType(errors, path, "a text", value);
            }
        } else if (key == "rewarded") {
            ReadBool(value, path, settings.rewarded, errors);
        } else if (key == "banners") {
            ReadBool(value, path, settings.banners, errors);
        } else if (key == "exitDialog") {
            ReadBool(value, path, settings.exitDialog, errors);
        } else if (key == "promotion") {
            ReadBool(value, path, settings.promotion, errors);
        } else if (key == "everyLevels") {
            if (value.IsObject()) {
                ReadEveryLevels(value, settings, errors);
            } else {
                WrongType(errors, path, "an object", value);
            }
        } else {
            Unknown(errors, path);
        }
    }
}

}  // namespace

ServicesConfig ParseServicesConfig(std::string_view text, std::ostream& errors) {
    ServicesConfig config;
    Json doc;
    try {
        // The parser reports bad text by throwing. The exception is turned into a line here, and
        // since nothing has been read yet, `config` still holds pure defaults.
        doc = Json::Parse(text);
    } catch (const JsonError& error) {
        Problem(errors, fmt::format("not valid JSON ({}); the defaults serve", error.what()));
        return config;
    }
    if (!doc.IsObject()) {
        Problem(errors, fmt::format("holds {}, not an object; the defaults serve", Kind(doc)));
        return config;
    }
    // A separate pass, because the lookups below ask for known names and would pass over a
    // misspelt section in silence.
    for (const auto& [key, value] : doc.members()) {
        if (key != "remote" && key != "publisher" && key != "channel") Unknown(errors, key);
    }
    const Json* section = nullptr;
    // `Section` must run first, since it sets the pointer that the second operand tests; `&&`
    // guarantees that order.
    if (Section(doc, "remote", section, errors) && section) ReadRemote(*section, config, errors);
    if (Section(doc, "publisher", section, errors) && section) ReadPublisher(*section, config.publisher, errors);
    if (Section(doc, "channel", section, errors) && section) ReadChannel(*section, config.channel, errors);
    return config;
}

ServicesConfig ReadServicesConfig(const std::filesystem::path& file, std::ostream& errors) {
    std::error_code ec;
    // Silence is kept for a file known to be missing. If the existence check itself fails, `ec` is
    // set and the code goes on to report the problem below.
    if (!std::filesystem::exists(file, ec) && !ec) return {};
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Tested before parsing, because a stream that did not open yields an empty text, which would
    // otherwise be reported as bad JSON. An existing but empty file does go to the parser.
    if (!in.is_open() || in.bad() || ec) {
        Problem(errors, "cannot be read; the defaults serve");
        return {};
    }
    return ParseServicesConfig(text, errors);
}

}  // namespace tf
