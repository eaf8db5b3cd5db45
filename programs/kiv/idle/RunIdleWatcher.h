#pragma once

#include <string>

namespace kiv::idle {

// `kiv --idle SECONDS`: the watcher for the session; returns the exit status. `program` is this
// one, which the saver runs as.
int RunIdleWatcher(int argc, char** argv, const std::string& program);

}  // namespace kiv::idle
