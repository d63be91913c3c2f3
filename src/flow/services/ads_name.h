#pragma once

namespace tf {

/// The channel's placement names, as its side is configured with them, and the label prefix of
/// its video events.
struct AdsName {
    static constexpr const char* load_msg = "load_msg";
    static constexpr const char* exit_game = "exit_game";
    static constexpr const char* level_fail = "level_fail";
    static constexpr const char* level_win = "level_win";
    static constexpr const char* skin_mfzs = "skin_mfzs";
    static constexpr const char* buff_mfzs = "buff_mfzs";
    static constexpr const char* gold_mfzs = "gold_mfzs";
    static constexpr const char* dj_mfzs = "dj_mfzs";
    static constexpr const char* level_fail_mfzs = "level_fail_mfzs";
    static constexpr const char* tjName = "mrvt_AD_";
    static constexpr const char* banner = "banner";
};

}  // namespace tf
