#pragma once

#include <array>
#include <string>
#include <string_view>

// How long a device model lasts in each kind of use on a full battery of its design capacity,
// in hours; 0 means the model has no rating for that kind.
struct RatedHours {
    double gsmTalkTime = 0;
    double umtsTalkTime = 0;
    double umtsBrowsing = 0;
    double lteBrowsing = 0;
    double wifiBrowsing = 0;
    double video = 0;
    double audio = 0;
    double standby = 0;

    // The kinds of use in their fixed order; each key is also the kind's key in curAmpora.
    static constexpr std::array<std::string_view, 8> keys = {
        "gsmTalkTime", "umtsTalkTime", "umtsBrowsing", "lteBrowsing", "wifiBrowsing", "video", "audio", "standby"};

    // The ratings in the order of keys.
    std::array<double, 8> values() const;

    // The row whose identifiers include machineId exactly (case-sensitive), or nullptr.
    static const RatedHours* forMachine(std::string_view machineId);
    static std::size_t identifierCount();
};
