#include "ports/qt/CoverWindow.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

namespace kiv::qt {

CoverWindow::CoverWindow(SaverInput& input, const QRect& area) : input_(input) {
    setTitle("Kiv");
    // The saver window keeps the focus and the grabs.
    setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
             Qt::WindowDoesNotAcceptFocus);
    if (QScreen* screen = QGuiApplication::screenAt(area.center())) setScreen(screen);
    setGeometry(area);
}

// Not showFullScreen(): that asks for the focus, which a cover never takes.
void CoverWindow::showOverScreen() {
    setWindowStates(Qt::WindowFullScreen);
    setVisible(true);
}

bool CoverWindow::event(QEvent* event) {
    return input_.handle(event) || QRasterWindow::event(event);
}

void CoverWindow::paintEvent(QPaintEvent* event) {
    QPainter(this).fillRect(event->rect(), Qt::black);
}

}  // namespace kiv::qt
