#pragma once

#include "sdk/sdk_value.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

/// The record of every SDK call that reports or opens something: events.jsonl in the data
/// folder, one JSON object a line, `{"sdk": "channel", "call": "StartLevel", "args": ["3_1"]}`.
/// Before a line would take the file past 5 MB, the file becomes events.jsonl.1 (replacing the
/// one before) and a new one begins.
class EventLog {
public:
    static constexpr std::uintmax_t kRotateBytes = 5 * 1024 * 1024;

    /// An empty path records nothing. Failed writes are told once on `errors` until one succeeds.
    explicit EventLog(std::filesystem::path file);
    EventLog(std::filesystem::path file, std::ostream& errors);

    void Record(std::string_view sdk, std::string_view call, const std::vector<SdkArg>& args);

    /// The line for one call, without its line break.
    static std::string Line(std::string_view sdk, std::string_view call, const std::vector<SdkArg>& args);

private:
    void Rotate();
    void Failed(std::string_view what);

    std::filesystem::path file_;
    std::ostream& errors_;
    std::ofstream out_;
    std::uintmax_t size_ = 0;
    bool failing_ = false;
};

}  // namespace tf
