#include "ports/qt/ActivationSource.h"

#include <QGuiApplication>
#include <QWindow>

namespace kiv::qt {

ActivationSource::ActivationSource(const QWindow* saver) : saver_(saver) {
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            [this](QWindow* window) { focusMoved(window); });
    focusMoved(QGuiApplication::focusWindow());
}

// Qt names only this process's windows as focused: none is another program's.
void ActivationSource::focusMoved(const QWindow* window) {
    if (window == saver_)
        hadFocus_ = true;
    else if (!window && hadFocus_)
        report(desktop::Sight::Taken);
}

}  // namespace kiv::qt
