/*
 * Combines the audience sources into one sight, the gravest under Sight's ordering. It also
 * records when the screen last became taken, so that takenWithin can look back. Every source's
 * change goes through sourceChanged, which updates that record before calling onChanged.
 */
#include "ports/linux/Audience.h"

#include <algorithm>

#include "ports/linux/LogindSource.h"
#include "ports/linux/MutterPowerSaveSource.h"
#include "ports/linux/ScreenSaverServiceSource.h"

namespace kiv::desktop {

Audience::Audience(std::vector<std::unique_ptr<AudienceSource>> sources) {
    add(std::move(sources));
}

void Audience::add(std::unique_ptr<AudienceSource> source) {
    // Open may give nothing, so a null source is skipped.
    if (!source) return;
    source->onChanged = [this] { sourceChanged(); };
    sources_.push_back(std::move(source));
    // A source that starts in any state other than Seen counts as a change at once, so a lock
    // already present sets lastTaken_.
    if (sources_.back()->sight() != Sight::Seen) sourceChanged();
}

void Audience::add(std::vector<std::unique_ptr<AudienceSource>> sources) {
    for (auto& source : sources) add(std::move(source));
}

Sight Audience::sight() const {
    // Seen starts the fold, so with no sources the result is Seen.
    Sight gravest = Sight::Seen;
    for (const auto& source : sources_) gravest = std::max(gravest, source->sight());
    return gravest;
}

bool Audience::takenWithin(Clock::duration span) const {
    return sight() == Sight::Taken || (lastTaken_ && Clock::now() - *lastTaken_ < span);
}

// "Taken within" counts from the moment it was taken: a lock that began before the user's last
// return is over, or it would still be taken.
void Audience::sourceChanged() {
    const bool taken = sight() == Sight::Taken;
    // A second source reporting taken while the screen is already taken does not move the stamp.
    if (taken && !wasTaken_) lastTaken_ = Clock::now();
    wasTaken_ = taken;
    if (onChanged) onChanged();
}

std::vector<std::unique_ptr<AudienceSource>> DesktopDarkSources() {
    std::vector<std::unique_ptr<AudienceSource>> sources;
    sources.push_back(MutterPowerSaveSource::Open());
    return sources;
}

std::vector<std::unique_ptr<AudienceSource>> DesktopLockSources() {
    std::vector<std::unique_ptr<AudienceSource>> sources = ScreenSaverServiceSource::OpenAll();
    sources.push_back(LogindSource::Open());
    return sources;
}

}  // namespace kiv::desktop
