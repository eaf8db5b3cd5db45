#pragma once

#include <cstdint>
#include <string>

namespace kiv {

// A Long as print writes it: sign place or minus, digits, and a trailing blank (" 17 ").
std::string PrintedNumber(std::int32_t number);

}  // namespace kiv
