#include "platform/qt/CoverWindow.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include "platform/qt/SaverWindow.h"

namespace kiv::qt {

CoverWindow::CoverWindow(SaverWindow& saver, const QRect& area) : saver_(saver) {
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
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            saver_.takeInput(event);
            return true;
        case QEvent::Close:  // closing any of our windows ends the saver as closing its own
            saver_.close();
            event->ignore();
            return true;
        default:
            return QRasterWindow::event(event);
    }
}

void CoverWindow::paintEvent(QPaintEvent* event) {
    QPainter(this).fillRect(event->rect(), Qt::black);
}

}  // namespace kiv::qt
