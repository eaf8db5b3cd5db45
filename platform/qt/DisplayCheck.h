#pragma once

#include <optional>
#include <string>

namespace kiv {

// Why kiv has no display to draw on, as one line for standard error, or nothing when it has
// one. Qt itself would abort with a core dump instead. A platform the user chose by name
// (QT_QPA_PLATFORM=offscreen, wayland) is trusted; otherwise the X display in DISPLAY must
// answer.
std::optional<std::string> MissingDisplay();

}  // namespace kiv
