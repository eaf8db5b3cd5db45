#include "programs/kiv-trace/OpenToRead.h"

namespace kiv {

// File names here are bytes, and UTF-8 ones pass through as they are.
std::FILE* OpenToRead(const std::string& utf8Path) {
    return std::fopen(utf8Path.c_str(), "r");
}

}  // namespace kiv
