#include "ports/win32/SaverWindow.h"

#include "ports/win32/Failure.h"
#include "ports/win32/Monitors.h"
#include "ports/win32/WindowClass.h"
#include "ports/win32/WindowDpi.h"

namespace kiv::win32 {
namespace {

constexpr wchar_t kClassName[] = L"KivSaverWindow";

}  // namespace

SaverWindow::SaverWindow(PlatformSurface& surface, HINSTANCE instance)
    : input_(surface), instance_(instance) {
    RegisterWindowClass<SaverWindow>(instance, kClassName, CS_OWNDC,
                                     static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const MonitorAssignment monitors = AssignDisplayMonitors();
    scene_ = monitors.scene;
    hwnd_ = CreateWindowExW(WS_EX_TOPMOST, kClassName, L"Kiv", WS_POPUP, scene_.left, scene_.top,
                            scene_.width(), scene_.height(), nullptr, nullptr, instance, this);
    if (!hwnd_) Fail("CreateWindowExW");
    dc_ = GetDC(hwnd_);
    if (!dc_) Fail("GetDC");
    scale_ = DpiScale(DpiOfWindow(hwnd_));
    canvas_ = std::make_unique<Canvas>(scene_.width(), scene_.height(), scale_);
    display_ = std::make_unique<DisplayWatch>(hwnd_);
    session_ = std::make_unique<SessionWatch>(hwnd_);
    input_.setScene(hwnd_, scale_);
    cover(monitors.covered);
}

SaverWindow::~SaverWindow() {
    stopWatching();
    DestroyOwnedWindow(hwnd_);
}

void SaverWindow::stopWatching() {
    display_.reset();
    session_.reset();
}

bool SaverWindow::openAnywhere() {
    return FindWindowW(kClassName, nullptr) != nullptr;
}

ScreenTwips SaverWindow::sceneSize() const {
    return {scale_.twips(scene_.width()), scale_.twips(scene_.height())};
}

// The covers first, so that the scene window comes out on top and active.
void SaverWindow::showOverScreen() {
    shown_ = true;
    for (auto& cover : covers_) cover->showOverScreen();
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    SetFocus(hwnd_);
    UpdateWindow(hwnd_);
}

void SaverWindow::hideFromScreen() {
    ShowWindow(hwnd_, SW_HIDE);
    shown_ = false;
    for (auto& cover : covers_) cover->hide();
}

void SaverWindow::cover(const std::vector<MonitorArea>& areas) {
    covers_.clear();
    for (const MonitorArea& area : areas) {
        covers_.push_back(std::make_unique<CoverWindow>(input_, instance_, area));
        if (shown_) covers_.back()->showOverScreen();
    }
}

void SaverWindow::refresh() {
    canvas_->forgetDirty();  // the whole picture goes on screen
    InvalidateRect(hwnd_, nullptr, FALSE);
    UpdateWindow(hwnd_);
}

void SaverWindow::present() {
    if (!unseen()) canvas_->presentDirty(dc_);
}

void SaverWindow::paint(HWND hwnd) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    if (canvas_) canvas_->copyTo(dc, paint.rcPaint);
    EndPaint(hwnd, &paint);
}

// A monitor came or went or took another mode: the run goes on, the scene window over its
// monitor's area now, keeping its picture and its DPI, and the covers over the others. The
// next scene takes the new size.
void SaverWindow::followMonitors() {
    const MonitorAssignment monitors = AssignDisplayMonitors();
    const MonitorArea& scene = monitors.scene;
    if (!(scene == scene_)) {
        scene_ = scene;
        SetWindowPos(hwnd_, nullptr, scene.left, scene.top, scene.width(), scene.height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        canvas_->resize(scene.width(), scene.height());
        canvas_->forgetDirty();  // the whole picture goes on screen
        InvalidateRect(hwnd_, nullptr, FALSE);
    }
    cover(monitors.covered);
}

// Back from off, the whole picture goes on screen, with whatever was drawn in the dark.
void SaverWindow::followDisplay(WPARAM wParam, LPARAM lParam) {
    if (display_ && display_->follow(wParam, lParam)) refresh();
}

LRESULT SaverWindow::handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            paint(hwnd);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the canvas covers every pixel
        case WM_DISPLAYCHANGE:
            followMonitors();
            return 0;
        case WM_POWERBROADCAST:
            followDisplay(wParam, lParam);
            return TRUE;
    }
    LRESULT result = 0;
    if (input_.handle(hwnd, message, wParam, lParam, result)) return result;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace kiv::win32
