#include "programs/kiv/idle/IdleTime.h"

#include <charconv>

namespace kiv::idle {

std::optional<std::chrono::seconds> ParseIdleTime(std::string_view text) {
    // Digits only: from_chars would take a sign, and a "+" or blanks are no number of ours.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    long long seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (seconds < 1 || seconds > kLongestIdleTime.count()) return std::nullopt;
    return std::chrono::seconds(seconds);
}

}  // namespace kiv::idle
