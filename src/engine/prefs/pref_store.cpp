/*
 * Keeps typed settings in memory and saves them as one JSON object. `Load` reads the main file, or
 * its backup when that one is missing or damaged. Changes go through `MarkDirty`, and `EndOfFrame`
 * saves once a request is pending or the oldest unsaved change is `kSaveDelay` old. `Write` builds
 * a temporary file, keeps the old one as the backup and then renames the new one into place.
 * `fileIsGood_` links loading and saving: only a main file known to be good may replace the
 * backup.
 */
#include "engine/prefs/pref_store.h"

#include "engine/json/json.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

namespace tf {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.json";

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

// Throws for the system call that just failed; `message` names the files by their names alone.
[[noreturn]] void ThrowErrno(std::string_view message, const fs::path& file, const fs::path& other = {}) {
    // Read first, because the formatting below may change `errno`.
    const int error = errno;
    throw std::system_error(error, std::generic_category(),
                            fmt::format(fmt::runtime(message), file.filename().string(), other.filename().string()));
}

struct ReadResult {
    enum class Kind { Missing, Damaged, Good };
    Kind kind = Kind::Missing;
    std::string problem;  // why a damaged file is damaged
    Json doc;
};

// Reports trouble with the file as a result instead of throwing. `Missing` is kept apart from
// `Damaged` because only a damaged file has to be moved out of the way.
ReadResult ReadPrefsFile(const fs::path& path) {
    using Kind = ReadResult::Kind;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before `ec`, since the library may report an absent file through the error code as
    // well.
    if (status.type() == fs::file_type::not_found) return {};
    if (ec) return {Kind::Damaged, fmt::format("it cannot be examined: {}", ec.message()), {}};
    if (!fs::is_regular_file(status)) return {Kind::Damaged, "it is not a regular file", {}};

    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Checked after the read, so that one test covers a failed open and a failure midway.
    if (!in.is_open() || in.bad()) return {Kind::Damaged, "it cannot be read", {}};
    if (text.empty()) return {Kind::Damaged, "it is empty", {}};

    Json doc;
    try {
        doc = Json::Parse(text);
    } catch (const JsonError&) {
        return {Kind::Damaged, "it is not valid JSON", {}};
    }
    if (!doc.IsObject()) return {Kind::Damaged, fmt::format("it holds a JSON {}, not an object", doc.KindName()), {}};
    return {Kind::Good, {}, std::move(doc)};
}

// Doubles from this bound up would round to infinity as floats (halfway between the largest float
// and 2^128).
const double kFloatLimit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char buffer[32];
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &parts);
    return std::string(buffer, length);
}

// Renames a damaged file to `<name>.damaged-<time>` without replacing anything already there.
// Returns the new name, or throws.
std::string SetAside(const fs::path& path) {
    const std::string base = path.filename().string() + ".damaged-" + LocalTimestamp();
    for (int attempt = 0;; ++attempt) {
        // The first try uses the bare name, and later ones add -1, -2 and so on, for files set
        // aside within the same second.
        const std::string name = attempt == 0 ? base : fmt::format("{}-{}", base, attempt);
        const fs::path target = path.parent_path() / name;
        std::error_code ec;
        // Looks at the link itself, so that a dangling symbolic link also counts as a taken name.
        // The check is needed because a rename would replace an existing file.
        if (fs::symlink_status(target, ec).type() != fs::file_type::not_found) continue;
        fs::rename(path, target);
        return name;
    }
}

void WriteSynced(const fs::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) ThrowErrno("cannot create {}", path);
    while (!bytes.empty()) {
        // A write may take fewer bytes than it was given. The loop drops those written and goes on
        // with the rest, and an interrupted call is repeated.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            // `close` may overwrite `errno`, so the cause of the failure is kept across it.
            const int error = errno;
            ::close(fd);
            errno = error;
            ThrowErrno("cannot write {}", path);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    // The bytes must reach the disk before the caller renames the file; otherwise a power cut
    // could leave the final name on incomplete contents.
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        ThrowErrno("cannot sync {}", path);
    }
    if (::close(fd) != 0) ThrowErrno("cannot close {}", path);
}

void Rename(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        ThrowErrno("cannot rename {} to {}", from, to);
    }
}

// Makes the renames durable; a file system that cannot sync folders is not an error.
void SyncFolder(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) ThrowErrno("cannot open the folder {}", dir);
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0 && error != EINVAL) {
        errno = error;
        ThrowErrno("cannot sync the folder {}", dir);
    }
}

}  // namespace

PrefStore::PrefStore() = default;

// `file_` is built from `dir_`, which relies on `dir_` being declared first in the class.
PrefStore::PrefStore(std::filesystem::path dataDir) : dir_(std::move(dataDir)), file_(dir_ / kFileName) {
    Load();
}

PrefStore::~PrefStore() = default;

void PrefStore::Load() {
    using Kind = ReadResult::Kind;
    const fs::path backup = WithSuffix(file_, ".bak");

    // Names the damaged file's new place, or promises that nothing is written over it.
    auto setAside = [this](const fs::path& path) -> std::string {
        try {
            return fmt::format("was set aside as {}", SetAside(path));
        } catch (const std::exception& e) {
            // `Write` goes through this list before it replaces anything, and it fails for as long
            // as one of these files cannot be moved.
            pendingSetAside_.push_back(path);
            return fmt::format("could not be set aside ({}), so nothing will be written over it", e.what());
        }
    };

    ReadResult read = ReadPrefsFile(file_);
    std::string story;
    if (read.kind == Kind::Good) {
        // Set only when the main file itself was read. After a load from the backup, the next save
        // must not put something else in the backup's place.
        fileIsGood_ = true;
    } else {
        if (read.kind == Kind::Damaged) {
            story = fmt::format("{} is damaged ({}) and {}", file_.string(), read.problem, setAside(file_));
        }
        const ReadResult fromBackup = ReadPrefsFile(backup);
        // Neither file exists, as on a first start: the store begins empty without a message.
        if (read.kind == Kind::Missing && fromBackup.kind == Kind::Missing) return;
        if (read.kind == Kind::Missing) story = fmt::format("{} is missing", file_.string());
        switch (fromBackup.kind) {
            case Kind::Good:
                story += fmt::format(", so the previous good copy {} was loaded instead", backup.filename().string());
                break;
            case Kind::Missing:
                story += ", and as there is no previous copy the store starts empty";
                break;
            case Kind::Damaged:
                story += fmt::format("; its previous copy {} is damaged too ({}) and {}, so the store starts empty",
                                     backup.filename().string(), fromBackup.problem, setAside(backup));
                break;
        }
        fmt::print(stderr, "prefs: {}.\n", story);
        read = fromBackup;
    }
    if (read.kind != Kind::Good) return;

    int ignored = 0;
    for (const Json::Member& member : read.doc.members()) {
        const Json& value = member.value;
        // A whole number outside 32 bits does not fall through to the float branch: 3000000000 is
        // counted as ignored.
        if (value.IsInteger()) {
            // Only 32-bit whole numbers are ours.
            if (const std::optional<std::int32_t> number = value.AsInteger<std::int32_t>()) {
                values_[member.key] = *number;
                continue;
            }
        } else if (value.IsFloat()) {
            const double number = *value.AsNumber();
            // A finite double can still be too large for a float: 1e39 is ignored rather than
            // loaded as infinity.
            if (std::isfinite(number) && std::fabs(number) < kFloatLimit) {
                values_[member.key] = static_cast<float>(number);
                continue;
            }
        } else if (const std::string* text = value.AsString()) {
            values_[member.key] = *text;
            continue;
        }
        // Reached by each value that no branch accepted, including true, null, arrays and objects.
        ++ignored;
    }
    if (ignored > 0) {
        const bool one = ignored == 1;
        const fs::path& source = fileIsGood_ ? file_ : backup;
        fmt::print(stderr,
                   "prefs: {} {} in {} {} ignored, since the store holds only 32-bit whole numbers, floats and text, "
                   "and the next save drops {}.\n",
                   ignored, one ? "key" : "keys", source.string(), one ? "was" : "were", one ? "it" : "them");
    }
}

int PrefStore::GetInt(std::string_view key, int def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    // There is no conversion: a float or a text under this key gives `def`, just as a missing key
    // does.
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : def;
}

float PrefStore::GetFloat(std::string_view key, float def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (const auto* value = std::get_if<float>(&it->second)) return *value;
    // Whole numbers are accepted here, so a 3 written by `SetInt` reads as 3.0. Beyond 2^24 the
    // result may be rounded: 16777217 reads as 16777216.
    if (const auto* value = std::get_if<std::int32_t>(&it->second)) return static_cast<float>(*value);
    return def;
}

std::string PrefStore::GetString(std::string_view key, std::string_view def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(def);
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(def);
}

void PrefStore::SetInt(std::string_view key, int value) {
    Put(key, static_cast<std::int32_t>(value));
}

void PrefStore::SetFloat(std::string_view key, float value) {
    // JSON has no form for NaN or infinity, so the key keeps its former value and the store is not
    // marked as changed.
    if (!std::isfinite(value)) {
        fmt::print(stderr, "prefs: \"{}\" was left as it was, since {} cannot be stored.\n", key, value);
        return;
    }
    Put(key, value);
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

bool PrefStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PrefStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    // Deleting an absent key changes nothing and must not cause a save.
    if (it == values_.end()) return;
    values_.erase(it);
    MarkDirty();
}

void PrefStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    MarkDirty();
}

// Storing an equal value leaves the store unmarked, so code may set the same value every frame
// without causing writes. Values of different types are never equal: an int 1 replaces a float 1.
void PrefStore::Put(std::string_view key, Value value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        // Floats compare by their bits, so that -0 replaces 0.
        const auto* oldFloat = std::get_if<float>(&it->second);
        const auto* newFloat = std::get_if<float>(&value);
        const bool same = oldFloat && newFloat
                              ? std::bit_cast<std::uint32_t>(*oldFloat) == std::bit_cast<std::uint32_t>(*newFloat)
                              : it->second == value;
        if (same) return;
        it->second = std::move(value);
    }
    MarkDirty();
}

void PrefStore::MarkDirty() {
    // Only the first unsaved change sets the time. Later ones do not move it, so a steady stream
    // of changes cannot put off the save for ever.
    if (dirty_) return;
    dirty_ = true;
    // The change belongs to the frame that began when the last one ended.
    dirtySince_ = lastFrameEnd_;
}

bool PrefStore::Save() {
    if (!dirty_) return true;
    if (!Write()) {
        ++failedWrites_;
        // The store stays dirty and the delay starts again, so a failing disk is retried after
        // `kSaveDelay` and not on every frame.
        dirtySince_ = lastFrameEnd_;
        return false;
    }
    ++writes_;
    dirty_ = false;
    dirtySince_.reset();
    return true;
}

void PrefStore::RequestSave() {
    // Only raises a flag, so several requests within one frame lead to a single save in
    // `EndOfFrame`.
    requested_ = true;
}

void PrefStore::EndOfFrame(double nowSeconds) {
    // A change made before any frame has ended has no start time yet; it counts from now. This
    // also guarantees a value for the subtraction below whenever the store is dirty.
    if (dirty_ && !dirtySince_) dirtySince_ = lastFrameEnd_.value_or(nowSeconds);
    // Set before `Save`, which reads it when a write fails. If a frame ended at 10.0 and a value
    // changes in the next one, which ends at 10.1, the delay still counts from 10.0.
    lastFrameEnd_ = nowSeconds;
    const bool due = requested_ || (dirty_ && nowSeconds - *dirtySince_ >= kSaveDelay);
    // Cleared even if the save then fails; the retry follows from the dirty state and the delay.
    requested_ = false;
    if (due) Save();
}

void PrefStore::SetAsidePending() {
    while (!pendingSetAside_.empty()) {
        const fs::path path = pendingSetAside_.back();
        std::error_code ec;
        if (fs::symlink_status(path, ec).type() != fs::file_type::not_found) {
            const std::string name = SetAside(path);
            fmt::print(stderr, "prefs: the damaged {} was set aside as {}.\n", path.string(), name);
        }
        // Removed only after the move worked or the file turned out to be gone. If `SetAside`
        // throws, the path stays listed for the next save.
        pendingSetAside_.pop_back();
    }
}

bool PrefStore::Write() {
    // A store without a file lives in memory only, and its saves count as successful.
    if (file_.empty()) return true;
    const fs::path temp = WithSuffix(file_, ".tmp");
    const fs::path backup = WithSuffix(file_, ".bak");
    try {
        // Must come before the renames below, which would otherwise replace a damaged file that
        // was promised to be kept. A failure here ends the save.
        SetAsidePending();
        fs::create_directories(dir_);

        Json doc = Json::Object();
        for (const auto& [key, value] : values_) doc.Set(key, std::visit([](const auto& v) { return Json(v); }, value));
        WriteSynced(temp, doc.Dump({.indent = 2}) + "\n");

        // The file about to be replaced becomes the backup. A hard link lets prefs.json stay in place
        // meanwhile; where links are refused, moving it is still safe, as the backup then holds it.
        if (fileIsGood_) {
            // `link` cannot replace an existing name, so the link is made under a temporary name,
            // cleared of any leftover first, and then renamed over the old backup.
            const fs::path backupTemp = WithSuffix(backup, ".tmp");
            ::unlink(backupTemp.c_str());
            if (::link(file_.c_str(), backupTemp.c_str()) == 0) {
                Rename(backupTemp, backup);
            } else if (errno != ENOENT) {
                // Reached when the link failed although the file may exist. `ENOENT` in either
                // call means that the file is gone and there is nothing to back up, so the save
                // goes on.
                if (::rename(file_.c_str(), backup.c_str()) == 0) {
                    // The main file has just moved away; should the rename below fail, the flag
                    // must not claim that it is still there.
                    fileIsGood_ = false;
                } else if (errno != ENOENT) {
                    ThrowErrno("cannot keep {} as {}", file_, backup);
                }
            }
        }
        // The rename swaps the file in one step, so a reader finds either the old contents or the
        // new ones, complete.
        Rename(temp, file_);
        // Set before the folder is synced: if that throws, the save counts as failed, but the new
        // file is already in place and may become the next backup.
        fileIsGood_ = true;
        SyncFolder(dir_);
    } catch (const std::exception& e) {
        ::unlink(temp.c_str());
        ReportWriteFailure(e.what());
        return false;
    }
    failureReported_ = false;
    return true;
}

void PrefStore::ReportWriteFailure(const std::string& what) {
    // One message per run of failures; the next successful `Write` clears the flag, so a later
    // failure is reported again.
    if (failureReported_) return;
    failureReported_ = true;
    fmt::print(stderr, "prefs: could not save {} ({}); play goes on with the values in memory and saving is retried.\n",
               file_.string(), what);
}

}  // namespace tf
