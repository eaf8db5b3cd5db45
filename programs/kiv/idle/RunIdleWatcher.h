#pragma once

namespace kiv::qt {

// `kiv --idle SECONDS`: the watcher for the session; returns the exit status.
int RunIdleWatcher(int argc, char** argv);

}  // namespace kiv::qt
