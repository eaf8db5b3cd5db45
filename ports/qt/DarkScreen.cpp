/*
 * Combines every darkness source into one answer: the screen is dark while any source says so, and
 * each source's change is passed on through this object's single onChanged.
 */
#include "ports/qt/DarkScreen.h"

#include <algorithm>

#include "ports/qt/DpmsDarkness.h"
#include "ports/qt/MutterPowerSaveDarkness.h"
#include "ports/qt/XScreenSaverDarkness.h"

namespace kiv::qt {
namespace {

// An empty result from Open is skipped, so the list holds only what this session offers, and may
// be empty.
std::vector<std::unique_ptr<DarknessSource>> SessionSources() {
    std::vector<std::unique_ptr<DarknessSource>> sources;
    if (auto source = XScreenSaverDarkness::Open()) sources.push_back(std::move(source));
    if (auto source = DpmsDarkness::Open()) sources.push_back(std::move(source));
    if (auto source = MutterPowerSaveDarkness::Open()) sources.push_back(std::move(source));
    return sources;
}

}  // namespace

DarkScreen::DarkScreen() : DarkScreen(SessionSources()) {}

DarkScreen::DarkScreen(std::vector<std::unique_ptr<DarknessSource>> sources)
    : sources_(std::move(sources)) {
    // Each source's onChanged is replaced here, so a source reports only through this object.
    for (const auto& source : sources_)
        source->onChanged = [this] {
            if (onChanged) onChanged();
        };
}

// With no sources, any_of gives false: never dark.
bool DarkScreen::dark() const {
    return std::any_of(sources_.begin(), sources_.end(),
                       [](const auto& source) { return source->dark(); });
}

}  // namespace kiv::qt
