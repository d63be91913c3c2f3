#include "sdk/services_config.h"

#include <fmt/format.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <system_error>

namespace tf {
namespace {

using nlohmann::json;

constexpr const char* kFileName = "services.json";

void Problem(std::ostream& errors, std::string_view what) {
    errors << kFileName << ": " << what << "\n";
}

// "a number", "an object", "null": what a JSON value is, in words.
std::string Kind(const json& value) {
    const std::string name = value.type_name();
    if (value.is_null()) return name;
    return (value.is_object() || value.is_array() ? "an " : "a ") + name;
}

void WrongType(std::ostream& errors, std::string_view key, std::string_view expected, const json& value) {
    Problem(errors, fmt::format("\"{}\" should be {}, not {}; its default serves", key, expected, Kind(value)));
}

void Unknown(std::ostream& errors, std::string_view key) {
    Problem(errors, fmt::format("unknown key \"{}\" is ignored", key));
}

// Reads the object under `key` of `parent`; false (after a line) when it is there but no object.
bool Section(const json& parent, const char* key, const json*& section, std::ostream& errors) {
    section = nullptr;
    auto found = parent.find(key);
    if (found == parent.end()) return true;
    if (!found->is_object()) {
        WrongType(errors, key, "an object", *found);
        return false;
    }
    section = &*found;
    return true;
}

void ReadBool(const json& value, std::string_view key, bool& into, std::ostream& errors) {
    if (value.is_boolean()) {
        into = value.get<bool>();
    } else {
        WrongType(errors, key, "true or false", value);
    }
}

void ReadRemote(const json& remote, ServicesConfig& config, std::ostream& errors) {
    for (const auto& [key, value] : remote.items()) {
        // The remote side speaks in texts: numbers keep their spelling and tables their JSON.
        if (value.is_string()) {
            config.remote[key] = value.get<std::string>();
        } else if (value.is_number() || value.is_object() || value.is_array()) {
            config.remote[key] = value.dump();
        } else {
            WrongType(errors, "remote." + key, "a text, a number or a table", value);
        }
    }
}

void ReadPublisher(const json& section, PublisherSettings& settings, std::ostream& errors) {
    for (const auto& [key, value] : section.items()) {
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

bool FitsInt(const json& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    if (!value.is_number_integer()) return false;
    const std::int64_t number = value.get<std::int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

void ReadEveryLevels(const json& section, ChannelSettings& settings, std::ostream& errors) {
    for (const auto& [placement, value] : section.items()) {
        if (FitsInt(value)) {
            settings.everyLevels[placement] = value.get<int>();
        } else {
            WrongType(errors, "channel.everyLevels." + placement, "a whole number", value);
        }
    }
}

void ReadChannel(const json& section, ChannelSettings& settings, std::ostream& errors) {
    for (const auto& [key, value] : section.items()) {
        const std::string path = "channel." + key;
        if (key == "name") {
            if (value.is_string()) {
                settings.name = value.get<std::string>();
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
            if (value.is_object()) {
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
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& error) {
        // The library's message begins with its own code in brackets, which says nothing to a reader.
        std::string_view what = error.what();
        if (const auto end = what.find("] "); what.starts_with('[') && end != std::string_view::npos)
            what.remove_prefix(end + 2);
        Problem(errors, fmt::format("not valid JSON ({}); the defaults serve", what));
        return config;
    }
    if (!doc.is_object()) {
        Problem(errors, fmt::format("holds {}, not an object; the defaults serve", Kind(doc)));
        return config;
    }
    for (const auto& [key, value] : doc.items()) {
        if (key != "remote" && key != "publisher" && key != "channel") Unknown(errors, key);
    }
    const json* section = nullptr;
    if (Section(doc, "remote", section, errors) && section) ReadRemote(*section, config, errors);
    if (Section(doc, "publisher", section, errors) && section) ReadPublisher(*section, config.publisher, errors);
    if (Section(doc, "channel", section, errors) && section) ReadChannel(*section, config.channel, errors);
    return config;
}

ServicesConfig ReadServicesConfig(const std::filesystem::path& file, std::ostream& errors) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) && !ec) return {};
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() || in.bad() || ec) {
        Problem(errors, "cannot be read; the defaults serve");
        return {};
    }
    return ParseServicesConfig(text, errors);
}

}  // namespace tf
