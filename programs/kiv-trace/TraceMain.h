#pragma once

#include <string>
#include <vector>

namespace kiv {

// kiv-trace with its arguments in UTF-8, the program name left out; returns the exit status.
int TraceMain(const std::vector<std::string>& args);

}  // namespace kiv
