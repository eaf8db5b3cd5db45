// A bare black full-screen Qt window that closes itself after the given milliseconds: what the
// saver's peak memory is measured against.

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <string>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int lifetimeMs = argc > 1 ? std::stoi(argv[1]) : 2000;
    QWidget window;
    window.setStyleSheet("background: black");
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // Without a window manager, full screen is only a wish: the size must be set.
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.showFullScreen();
    QTimer::singleShot(lifetimeMs, &app, &QApplication::quit);
    return app.exec();
}
