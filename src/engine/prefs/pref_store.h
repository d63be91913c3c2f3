#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tf {

/// The game's key-value preferences: whole numbers, floats and text under free-form keys, kept in
/// memory and written to `prefs.json` between frames so that a crash or a kill at any instant leaves a
/// complete file behind.
///
/// Types are exact. A value reads back only as the type it was stored as, with one widening: a whole
/// number serves where a float is asked for. Anything else (a float or text asked for as a whole
/// number, a number asked for as text) reads as missing and yields the default. Setting a key to
/// another type replaces it.
///
/// On disk the store is one flat JSON object. Whole numbers are JSON integers and floats always carry
/// a fraction or exponent (7.0, 0.1), so each keeps its type across a restart. Text is UTF-8; bytes
/// that are not valid UTF-8 are written as U+FFFD.
///
/// Writing goes to a temporary file that is synced and renamed over `prefs.json`; the file it replaces
/// is kept as `prefs.json.bak`. A damaged `prefs.json` is renamed to `prefs.json.damaged-<time>` and
/// the backup is loaded instead. A folder that cannot be written never stops the game: the store keeps
/// working in memory and tries again at the next opportunity, reporting the failure once.
class PrefStore {
public:
    /// A store that lives in memory only and never touches the disk; saves succeed and are counted.
    PrefStore();
    /// Loads `prefs.json` from `dataDir` (or its backup); the folder need not exist yet.
    explicit PrefStore(std::filesystem::path dataDir);
    ~PrefStore();

    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;

    void SetInt(std::string_view key, int value);
    /// A value that is not finite has no spelling in the file; it is refused, reported on stderr, and
    /// the key keeps what it held.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    /// True whatever the type of the value.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes now if anything changed since the last good write (the frame loop calls this on a scene
    /// change, on going to the background and on quitting). True when the file is up to date.
    bool Save();

    /// Asks for a save at the end of this frame.
    void RequestSave();
    /// The frame loop's call, between frames. Saves when this frame asked for it, or when a change has
    /// waited a full second counted from the end of the frame before the one that made it. A failed
    /// write is tried again a second later, or sooner if a save is asked for.
    void EndOfFrame(double nowSeconds);

    /// There are changes that no good write holds yet.
    bool Dirty() const { return dirty_; }
    int Writes() const { return writes_; }
    int FailedWrites() const { return failedWrites_; }

    /// A change waits at most this long for a save that nobody asked for (seconds).
    static constexpr double kSaveDelay = 1.0;

private:
    using Value = std::variant<std::int32_t, float, std::string>;

    void Load();
    void Put(std::string_view key, Value value);
    void MarkDirty();
    bool Write();
    void SetAsidePending();
    void ReportWriteFailure(const std::string& what);

    std::map<std::string, Value, std::less<>> values_;
    std::filesystem::path dir_;
    std::filesystem::path file_;

    // Damaged files that could not yet be renamed out of the way; nothing is written over them.
    std::vector<std::filesystem::path> pendingSetAside_;
    // `prefs.json` is a file this store loaded or wrote, so it is worth keeping as the backup.
    bool fileIsGood_ = false;

    bool dirty_ = false;
    bool requested_ = false;
    bool failureReported_ = false;
    std::optional<double> lastFrameEnd_;
    std::optional<double> dirtySince_;
    int writes_ = 0;
    int failedWrites_ = 0;
};

}  // namespace tf
