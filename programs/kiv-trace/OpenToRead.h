#pragma once

#include <cstdio>
#include <string>

namespace kiv {

// Opens a file for reading, in text mode, by its name in UTF-8; nullptr when it cannot. Each
// platform opens it its own way, so that a name in any script reaches the file.
std::FILE* OpenToRead(const std::string& utf8Path);

}  // namespace kiv
