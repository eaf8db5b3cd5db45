/*
 * Keeps one cover window per area, plus a flag for whether the covers are meant to be showing.
 * Covers made later take on that state.
 */
#include "platform/win32/MonitorCovers.h"

namespace kiv {

void MonitorCovers::cover(const std::vector<MonitorArea>& areas) {
    // Drops the old cover objects before any new ones are made.
    windows_.clear();
    for (const MonitorArea& area : areas) {
        windows_.push_back(std::make_unique<CoverWindow>(input_, instance_, area));
        if (shown_) windows_.back()->show();
    }
}

void MonitorCovers::show() {
    shown_ = true;
    for (auto& window : windows_) window->show();
}

void MonitorCovers::hide() {
    shown_ = false;
    for (auto& window : windows_) window->hide();
}

}  // namespace kiv
