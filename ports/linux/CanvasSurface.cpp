#include "ports/linux/CanvasSurface.h"

#include <QCoreApplication>
#include <QPointF>
#include <QTimer>
#include <chrono>

namespace kiv::desktop {
namespace {

// Longer than anyone holds a chord; a key stuck down must not keep the saver's windows up.
constexpr std::chrono::milliseconds kLongestKeyHold{2000};

}  // namespace

// The engine draws only while the saver window is loaded.
void CanvasSurface::setForeColor(std::int32_t colour) {
    shownSaver()->picture().setForeColor(colour);
}

void CanvasSurface::setFontSize(float points) {
    shownSaver()->picture().setFontSize(points);
}

void CanvasSurface::line(float x1, float y1, float x2, float y2) {
    shownSaver()->picture().line(QPointF(x1, y1), QPointF(x2, y2));
}

void CanvasSurface::line(float x1, float y1, float x2, float y2, std::int32_t colour) {
    shownSaver()->picture().line(QPointF(x1, y1), QPointF(x2, y2), Canvas::ToQColor(colour));
}

void CanvasSurface::circle(float x, float y, float radius, std::int32_t colour) {
    shownSaver()->picture().circle(QPointF(x, y), radius, Canvas::ToQColor(colour));
}

void CanvasSurface::print(const std::string& text, std::int32_t number) {
    shownSaver()->picture().print(text, number);
}

// With nothing new drawn this costs only the event dispatch.
void CanvasSurface::yield() {
    ShownSaver* saver = shownSaver();
    if (saver) saver->present();
    if (saver && saver->unseen())
        waitWhileUnseen();
    else
        QCoreApplication::processEvents();
}

// A saver that nobody sees stands still: only input, or being seen again, lets the scene go
// on. A poll or a notice that changes nothing waits again, so not one step is drawn in the dark.
void CanvasSurface::waitWhileUnseen() {
    const int inputs = shownSaver()->inputCount();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const ShownSaver* saver = shownSaver();
        if (!saver || !saver->unseen() || saver->inputCount() != inputs) return;
    }
}

// The saver ends on the first key of a chord; the rest of it (the F4 of Alt+F4) would reach the
// window under the saver once its windows went. They stay, holding the keyboard, until every
// key is up.
void CanvasSurface::waitUntilKeysUp() {
    QTimer wakeUp;  // ends the wait, whatever the keys
    wakeUp.setSingleShot(true);
    wakeUp.start(kLongestKeyHold);
    for (;;) {
        const ShownSaver* saver = shownSaver();
        if (!saver || !saver->keysHeld() || !wakeUp.isActive()) return;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

}  // namespace kiv::desktop
