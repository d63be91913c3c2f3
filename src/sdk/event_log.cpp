#include "sdk/event_log.h"

#include <fmt/format.h>

#include <charconv>
#include <iostream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace tf {
namespace {

using nlohmann::ordered_json;

// Floats are written through the shortest decimal that reads back as the same float, so that
// 0.1f appears as 0.1 rather than as the double nearest to it.
double FloatForFile(float value) {
    char buffer[32];
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0;
    const auto parsed = std::from_chars(buffer, printed.ptr, shortest);
    if (printed.ec == std::errc() && parsed.ec == std::errc() && static_cast<float>(shortest) == value) return shortest;
    return value;
}

ordered_json ToJson(const SdkValue& value) {
    return std::visit(
        [](const auto& v) -> ordered_json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, float>) {
                return FloatForFile(v);
            } else {
                return v;
            }
        },
        value);
}

ordered_json ToJson(const SdkArg& arg) {
    return std::visit(
        [](const auto& v) -> ordered_json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, SdkData>) {
                ordered_json object = ordered_json::object();
                for (const auto& [key, value] : v) object[key] = ToJson(value);
                return object;
            } else if constexpr (std::is_same_v<V, float>) {
                return FloatForFile(v);
            } else {
                return v;
            }
        },
        arg);
}

// The library writes a single line only without spaces; the record's lines have a space after
// each colon and comma, as people write JSON by hand.
void Write(const ordered_json& value, std::string& out) {
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            if (!first) out += ", ";
            first = false;
            out += ordered_json(key).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
            out += ": ";
            Write(item, out);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            if (!first) out += ", ";
            first = false;
            Write(item, out);
        }
        out += ']';
    } else {
        out += value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    }
}

}  // namespace

EventLog::EventLog(std::filesystem::path file) : EventLog(std::move(file), std::cerr) {}

EventLog::EventLog(std::filesystem::path file, std::ostream& errors) : file_(std::move(file)), errors_(errors) {
    std::error_code ec;
    if (!file_.empty()) size_ = std::filesystem::file_size(file_, ec);
    if (ec) size_ = 0;
}

std::string EventLog::Line(std::string_view sdk, std::string_view call, const std::vector<SdkArg>& args) {
    ordered_json line = ordered_json::object();
    line["sdk"] = std::string(sdk);
    line["call"] = std::string(call);
    line["args"] = ordered_json::array();
    for (const SdkArg& arg : args) line["args"].push_back(ToJson(arg));
    std::string text;
    Write(line, text);
    return text;
}

void EventLog::Record(std::string_view sdk, std::string_view call, const std::vector<SdkArg>& args) {
    if (file_.empty()) return;
    const std::string line = Line(sdk, call, args) + "\n";
    if (size_ > 0 && size_ + line.size() > kRotateBytes) Rotate();
    if (!out_.is_open()) {
        out_.clear();
        out_.open(file_, std::ios::binary | std::ios::app);
        if (!out_.is_open()) return Failed("cannot be opened");
    }
    out_ << line;
    out_.flush();
    if (!out_) {
        out_.close();
        return Failed("cannot be written");
    }
    size_ += line.size();
    failing_ = false;
}

void EventLog::Rotate() {
    out_.close();
    std::filesystem::path previous = file_;
    previous += ".1";
    std::error_code ec;
    std::filesystem::rename(file_, previous, ec);
    if (ec) {
        // Without the rename the file would only grow: start it afresh rather than exceed the cap.
        std::filesystem::remove(file_, ec);
    }
    size_ = 0;
}

void EventLog::Failed(std::string_view what) {
    if (!failing_) errors_ << fmt::format("{}: {}; SDK calls go unrecorded\n", file_.filename().string(), what);
    failing_ = true;
}

}  // namespace tf
