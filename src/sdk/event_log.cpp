/*
 * Appends each SDK call to a file as one line of JSON. Record builds the line, rotates the file if
 * the line would not fit, opens the stream when needed and flushes. After a failure the stream is
 * closed, so the next call tries again. `size_` starts from the file's length and then counts only
 * the lines written here, so the cap relies on nothing else writing to the file.
 */
#include "sdk/event_log.h"

#include "engine/json/json.h"

#include <fmt/format.h>

#include <iostream>
#include <system_error>

namespace tf {
namespace {

Json ToJson(const SdkValue& value) {
    return std::visit([](const auto& v) { return Json(v); }, value);
}

Json ToJson(const SdkArg& arg) {
    return std::visit(
        [](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // Named data becomes a nested object, with its values converted by the overload above;
            // the other alternatives convert directly.
            if constexpr (std::is_same_v<V, SdkData>) {
                Json object = Json::Object();
                for (const auto& [key, value] : v) object.Set(key, ToJson(value));
                return object;
            } else {
                return Json(v);
            }
        },
        arg);
}

}  // namespace

EventLog::EventLog(std::filesystem::path file) : EventLog(std::move(file), std::cerr) {}

EventLog::EventLog(std::filesystem::path file, std::ostream& errors) : file_(std::move(file)), errors_(errors) {
    std::error_code ec;
    // Lines from earlier runs count towards the cap. A file that does not exist yet reports an
    // error, which is taken as size 0.
    if (!file_.empty()) size_ = std::filesystem::file_size(file_, ec);
    if (ec) size_ = 0;
}

std::string EventLog::Line(std::string_view sdk, std::string_view call, const std::vector<SdkArg>& args) {
    Json list = Json::Array();
    for (const SdkArg& arg : args) list.Push(ToJson(arg));
    Json line = Json::Object();
    line.Set("sdk", sdk);
    line.Set("call", call);
    line.Set("args", std::move(list));
    // The record's lines are written as people write JSON by hand.
    return line.Dump({.spaced = true});
}

void EventLog::Record(std::string_view sdk, std::string_view call, const std::vector<SdkArg>& args) {
    if (file_.empty()) return;
    const std::string line = Line(sdk, call, args) + "\n";
    // The cap is 5242880 bytes: at 5242800 a line of 80 bytes still fits and one of 81 rotates. An
    // empty file is not rotated, so a line longer than the cap is still written.
    if (size_ > 0 && size_ + line.size() > kRotateBytes) Rotate();
    if (!out_.is_open()) {
        out_.clear();
        // The data folder of a first run may not be made yet: the store makes it when it saves.
        std::error_code ignored;
        if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ignored);
        out_.open(file_, std::ios::binary | std::ios::app);
        if (!out_.is_open()) return Failed("cannot be opened");
    }
    out_ << line;
    // Flushed for each line, so that a write error shows up in the check below and not at a later
    // call.
    out_.flush();
    if (!out_) {
        out_.close();
        return Failed("cannot be written");
    }
    size_ += line.size();
    failing_ = false;
}

void EventLog::Rotate() {
    // Some platforms refuse to rename an open file. Closing it also makes Record open the new one.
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
    // `failing_` holds back repeats until a write succeeds and clears it.
    if (!failing_) errors_ << fmt::format("{}: {}; SDK calls go unrecorded\n", file_.filename().string(), what);
    failing_ = true;
}

}  // namespace tf
