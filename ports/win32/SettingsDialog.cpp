#include "ports/win32/SettingsDialog.h"

#include "ports/win32/Failure.h"
#include "ports/win32/SaverWindow.h"
#include "ports/win32/SystemFont.h"
#include "ports/win32/Utf16.h"
#include "ports/win32/WindowClass.h"
#include "ports/win32/WindowDpi.h"

namespace kiv::win32 {
namespace {

constexpr wchar_t kClassName[] = L"KivSettingsDialog";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;  // fixed border, close box
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;

// Control IDs stay clear of IDOK and IDCANCEL, which IsDialogMessage sends for Return and
// Escape: the form has no default or cancel button.
constexpr int kFirstControlId = 100;

int Pixels(int twips, int dotsPerInch) {
    return MulDiv(twips, dotsPerInch, 1440);
}

int ControlId(const DialogControl& control) {
    return kFirstControlId + control.tabIndex;
}

const DialogControl* ControlWithId(int id) {
    const DialogLayout& layout = SettingsDialogLayout();
    for (int i = 0; i < layout.controlCount; ++i)
        if (ControlId(layout.controls[i]) == id) return &layout.controls[i];
    return nullptr;
}

}  // namespace

SettingsDialog::SettingsDialog(PlatformSurface& surface, HINSTANCE instance) : surface_(surface) {
    RegisterWindowClass<SettingsDialog>(instance, kClassName, 0,
                                        reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // Made first and sized after: the DPI that counts is that of the monitor it lands on.
    hwnd_ = CreateWindowExW(kExStyle, kClassName, Utf16(SettingsDialogLayout().caption).c_str(),
                            kStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                            nullptr, nullptr, instance, this);
    if (!hwnd_) Fail("CreateWindowExW");
    addControls(instance);
    layOut(DpiOfWindow(hwnd_), nullptr);
}

void SettingsDialog::bringOpenOneForward() {
    HWND open = FindWindowW(kClassName, nullptr);
    if (!open || !IsWindowVisible(open) || SaverWindow::openAnywhere()) return;
    if (IsIconic(open)) ShowWindow(open, SW_RESTORE);
    // This process calls it, not the dialog's: the right to take the foreground is this one's,
    // as the user just started it. Should Windows still refuse, say because the user has since
    // turned to another program, the dialog stays where the user left it.
    SetForegroundWindow(open);
}

SettingsDialog::~SettingsDialog() {
    DestroyOwnedWindow(hwnd_);
    DeleteObject(font_);
}

// Created in tab order, which is the order Tab walks them in; placed by layOut.
void SettingsDialog::addControls(HINSTANCE instance) {
    for (const DialogControl& control : ControlsInTabOrder(SettingsDialogLayout())) {
        const bool button = control.kind == DialogControl::Kind::Button;
        const DWORD style =
            WS_CHILD | WS_VISIBLE | (button ? WS_TABSTOP | BS_PUSHBUTTON : SS_LEFT | SS_NOPREFIX);
        HWND child = CreateWindowExW(
            0, button ? L"BUTTON" : L"STATIC", Utf16(control.caption).c_str(), style, 0, 0, 0, 0,
            hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(control))), instance,
            nullptr);
        if (!child) Fail("CreateWindowExW");
        controls_.push_back({control, child});
        if (button && !focused_) focused_ = child;  // the first in tab order has it at first
    }
}

void SettingsDialog::layOut(int dpi, const POINT* origin) {
    const DialogLayout& layout = SettingsDialogLayout();
    RECT frame{0, 0, Pixels(layout.clientWidth, dpi), Pixels(layout.clientHeight, dpi)};
    // The frame is drawn at the window's own DPI, which Windows has already changed by the time
    // it says so; where nobody changed it, the frame stays as it is.
    AdjustFrameForDpi(frame, kStyle, kExStyle, DpiOfWindow(hwnd_));
    const UINT keepPlace = origin ? 0 : SWP_NOMOVE;
    SetWindowPos(hwnd_, nullptr, origin ? origin->x : 0, origin ? origin->y : 0,
                 frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | keepPlace);
    placeControls(dpi);
    useFont(dpi);
}

void SettingsDialog::placeControls(int dpi) {
    for (const auto& [control, window] : controls_)
        SetWindowPos(window, nullptr, Pixels(control.left, dpi), Pixels(control.top, dpi),
                     Pixels(control.width, dpi), Pixels(control.height, dpi),
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

// The old font goes only once no control uses it any more.
void SettingsDialog::useFont(int dpi) {
    HFONT font = CreateMessageFont(dpi);
    for (const auto& [control, window] : controls_)
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (font_) DeleteObject(font_);
    font_ = font;
}

void SettingsDialog::show() {
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    SetFocus(focused_);
    UpdateWindow(hwnd_);
}

void SettingsDialog::hide() {
    ShowWindow(hwnd_, SW_HIDE);
}

void SettingsDialog::refresh() {
    RedrawWindow(hwnd_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

LRESULT SettingsDialog::handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            const DialogControl* control = ControlWithId(LOWORD(wParam));
            if (HIWORD(wParam) == BN_CLICKED && lParam != 0 && control &&
                control->kind == DialogControl::Kind::Button)
                surface_.events().Click(control->clickTarget);
            return 0;
        }
        case WM_DPICHANGED: {
            // Windows suggests where the window goes; its size is the layout's at the new DPI,
            // the size Windows suggests too.
            const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
            const POINT origin{suggested.left, suggested.top};
            layOut(LOWORD(wParam), &origin);
            return 0;
        }
        case WM_ACTIVATE:
            // Not being a dialog box, the window keeps no focus of its own: left to Windows,
            // every return to it would focus the frame, where Space presses nothing.
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && IsChild(hwnd, focus)) focused_ = focus;
            } else if (!HIWORD(wParam)) {  // not minimised
                SetFocus(focused_);
                return 0;
            }
            break;
        case WM_CLOSE:  // the close box
            unload();
            return 0;
        case WM_ENDSESSION:
            if (wParam) unload();
            return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void SettingsDialog::unload() {
    surface_.runUnloadHandler(FormId::frmKiv2);
}

}  // namespace kiv::win32
