#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace kiv::idle {

// The longest idle time `kiv --idle` takes: a day. More is surely a slip of the keyboard.
constexpr std::chrono::seconds kLongestIdleTime{24 * 60 * 60};

// SECONDS of `kiv --idle SECONDS`: a whole number from 1 to a day, in plain decimal digits;
// nothing otherwise.
std::optional<std::chrono::seconds> ParseIdleTime(std::string_view text);

}  // namespace kiv::idle
