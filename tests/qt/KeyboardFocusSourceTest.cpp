// Where the keyboard went, as the Wayland saver's witness of a taking: judged once the events
// that came together are handled, and only once the run had the keyboard or an activation.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>
#include <string>
#include <vector>

#include "ports/wayland/KeyboardFocusSource.h"

namespace {

using kiv::desktop::Sight;
using kiv::wayland::KeyboardFocusSource;
using Step = std::function<void(KeyboardFocusSource&)>;

// Only the addresses of these two ints are used, as two distinct surface identities.
int surfaceA, surfaceB;
const auto* const kA = reinterpret_cast<const wl_surface*>(&surfaceA);
const auto* const kB = reinterpret_cast<const wl_surface*>(&surfaceB);

// Each Step wraps one event as a callable, so a case can list events and the test can replay them
// in one go.
Step Enter(const wl_surface* s) {
    return [s](KeyboardFocusSource& source) { source.keyboardEntered(s); };
}
Step Leave(const wl_surface* s) {
    return [s](KeyboardFocusSource& source) { source.keyboardLeft(s); };
}
Step Activated(bool any) {
    return [any](KeyboardFocusSource& source) { source.activationChanged(any); };
}
// Stands for the run's own surfaces having gone; a loss that comes after it is judged Seen.
const Step kSurfacesGone = [](KeyboardFocusSource& source) { source.surfacesGone(); };

struct Case {
    std::string name;
    std::vector<Step> together;  // events handled in one dispatch
    Sight judged;
};

class KeyboardFocusRule : public testing::TestWithParam<Case> {};

// Every step runs with no event processing in between, as if all arrived in one dispatch; the
// source must still say Seen until the event loop runs.
TEST_P(KeyboardFocusRule, JudgesWhatCameTogether) {
    KeyboardFocusSource source;
    for (const Step& step : GetParam().together) step(source);
    EXPECT_EQ(source.sight(), Sight::Seen) << "judged before the events were all handled";
    // A single pass of the event loop is expected to bring the deferred judgment.
    QCoreApplication::processEvents();
    EXPECT_EQ(source.sight(), GetParam().judged);
}

// The keyboard moving from A to B within one dispatch stays Seen. Leaving A alone is Taken, and so
// is leaving A and entering A again. A leave or a lost activation counts only after the keyboard
// or an activation was had, and not after the surfaces went.
INSTANTIATE_TEST_SUITE_P(
    Sequences, KeyboardFocusRule,
    testing::Values(
        Case{"LeaveAThenEnterB", {Enter(kA), Leave(kA), Enter(kB)}, Sight::Seen},
        Case{"LeaveAAlone", {Enter(kA), Leave(kA)}, Sight::Taken},
        Case{"LeaveAThenEnterA", {Enter(kA), Leave(kA), Enter(kA)}, Sight::Taken},
        Case{"LeaveWithoutEverHavingIt", {Leave(kA)}, Sight::Seen},
        Case{"LeaveAfterTheSurfacesWent", {Enter(kA), kSurfacesGone, Leave(kA)}, Sight::Seen},
        Case{"ActivationLostAfterItWasHad", {Activated(true), Activated(false)}, Sight::Taken},
        Case{"ActivationPassedBetweenWindows",
             {Activated(true), Activated(false), Activated(true)},
             Sight::Seen},
        Case{"ActivationNeverHad", {Activated(false)}, Sight::Seen},
        Case{"ActivationLostAfterTheSurfacesWent",
             {Activated(true), kSurfacesGone, Activated(false)},
             Sight::Seen}),
    [](const testing::TestParamInfo<Case>& param) { return param.param.name; });

}  // namespace
