#include "ports/win32/Win32Surface.h"

#include "ports/win32/WinApi.h"

#include "platform/common/PrintedNumber.h"
#include "ports/win32/Canvas.h"
#include "ports/win32/Failure.h"
#include "ports/win32/Monitors.h"
#include "ports/win32/Resources.h"
#include "ports/win32/SaverWindow.h"
#include "ports/win32/SettingsDialog.h"
#include "ports/win32/Utf16.h"
#include "ports/win32/WindowDpi.h"

namespace kiv::win32 {
namespace {

// Longer than anyone holds a chord; a key stuck down must not keep the saver's windows up.
constexpr ULONGLONG kLongestKeyHoldMs = 2000;

HINSTANCE Instance(void* instance) {
    return static_cast<HINSTANCE>(instance);
}

// The dialog's keys (Tab, the access keys) work only through IsDialogMessage, which
// translates and dispatches what is the dialog's; everything else goes the usual way.
void Dispatch(MSG& message, const SettingsDialog* dialog) {
    if (dialog && IsDialogMessageW(dialog->hwnd(), &message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

// Returns once a message is there, at once if one is there already, read or not, or once
// `milliseconds` have passed.
void WaitForMessage(DWORD milliseconds = INFINITE) {
    if (MsgWaitForMultipleObjectsEx(0, nullptr, milliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE) ==
        WAIT_FAILED)
        Fail("MsgWaitForMultipleObjectsEx");
}

std::wstring ApplicationTitle(HINSTANCE instance) {
    wchar_t title[64] = {};
    if (LoadStringW(instance, kTitleStringId, title, static_cast<int>(std::size(title))) > 0)
        return title;
    return L"Kiv";
}

}  // namespace

Win32Surface::Win32Surface(void* instance, std::string commandLine, SecondInstance secondInstance)
    : PlatformSurface(std::move(commandLine)),
      instance_(instance),
      secondInstance_(secondInstance) {
    SetFailureEnd([this](const std::string& reason) { fail(reason); });
}

Win32Surface::~Win32Surface() {
    SetFailureEnd(nullptr);
}

int Win32Surface::runEventLoop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) Dispatch(message, dialog_.get());
    return 0;
}

void Win32Surface::load(FormId form) {
    if (form == FormId::frmKiv) {
        saver_ = std::make_unique<SaverWindow>(*this, Instance(instance_));
    } else {
        dialog_ = std::make_unique<SettingsDialog>(*this, Instance(instance_));
    }
    events_->Load(form);
}

void Win32Surface::destroy(FormId form) {
    if (form == FormId::frmKiv) {
        saver_.reset();
    } else {
        dialog_.reset();
    }
}

void Win32Surface::show(FormId form) {
    if (form == FormId::frmKiv)
        saver_->showOverScreen();
    else
        dialog_->show();
}

void Win32Surface::hide(FormId form) {
    if (form == FormId::frmKiv) {
        waitUntilKeysUp();
        saver_->hideFromScreen();
    } else {
        dialog_->hide();
    }
}

// The saver ends on the first key of a chord; the rest of it (the F4 of Alt+F4) would reach the
// window activated once its windows went. They stay, active, until every key is up.
void Win32Surface::waitUntilKeysUp() {
    const ULONGLONG deadline = GetTickCount64() + kLongestKeyHoldMs;
    while (saver_ && saver_->keysHeld()) {
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) return;
        WaitForMessage(static_cast<DWORD>(deadline - now));
        dispatchPending();
    }
}

void Win32Surface::refresh(FormId form) {
    if (form == FormId::frmKiv) {
        saver_->refresh();
    } else {
        dialog_->refresh();
    }
}

// Only the saver window is drawn on.
void Win32Surface::clear(FormId form) {
    if (form == FormId::frmKiv) saver_->picture().clear();
}

void Win32Surface::setForeColor(std::int32_t colour) {
    saver_->picture().setForeColor(colour);
}

void Win32Surface::setFontSize(float points) {
    saver_->picture().setFontSize(points);
}

void Win32Surface::line(float x1, float y1, float x2, float y2) {
    saver_->picture().line(x1, y1, x2, y2);
}

// Colours are r + 256 g + 65536 b, which is a COLORREF.
void Win32Surface::line(float x1, float y1, float x2, float y2, std::int32_t colour) {
    saver_->picture().line(x1, y1, x2, y2, static_cast<COLORREF>(colour));
}

void Win32Surface::circle(float x, float y, float radius, std::int32_t colour) {
    saver_->picture().circle(x, y, radius, static_cast<COLORREF>(colour));
}

void Win32Surface::print(const std::string& text, std::int32_t number) {
    saver_->picture().print(Utf16(text + PrintedNumber(number)));
}

// The scene's area in twips; before the saver window is loaded, the primary screen's.
ScreenTwips Win32Surface::screenSize() {
    if (saver_) return saver_->sceneSize();
    const DpiScale scale(SystemDpi());
    const MonitorArea scene = AssignDisplayMonitors().scene;
    return {scale.twips(scene.width()), scale.twips(scene.height())};
}

// Never sleeps and sets no timer: the pace of the scene is a count of yields. With nothing
// pending and nothing drawn this is one PeekMessage. While the display is off the yield waits
// for the next message first, so that a dark screen costs nothing; input still wakes it.
void Win32Surface::yield() {
    if (saver_ && saver_->unseen()) WaitForMessage();
    dispatchPending();
    if (saver_) saver_->present();
}

void Win32Surface::dispatchPending() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) continue;  // nothing here posts one
        Dispatch(message, dialog_.get());
    }
}

void Win32Surface::messageBox(const std::string& text) {
    const HINSTANCE instance = Instance(instance_);
    MessageBoxW(nullptr, Utf16(text).c_str(), ApplicationTitle(instance).c_str(),
                MB_OK | MB_SETFOREGROUND);
}

void Win32Surface::endProcess() {
    if (saver_) saver_->stopWatching();
    if (failure_.empty()) ExitProcess(0);
    if (!WriteErrorLine(failure_)) {
        if (saver_) saver_->hideFromScreen();  // else it would cover the message
        messageBox(failure_);
    }
    ExitProcess(1);
}

// Once the saver window is loaded, its Load handler has begun the run: the form's Unload
// handler puts back the pointer and the screen saver switch, then comes to endProcess.
void Win32Surface::fail(const std::string& reason) {
    failure_ = reason;
    if (saver_) runUnloadHandler(FormId::frmKiv);
    endProcess();
}

bool Win32Surface::previousInstance() {
    if (!singleInstance_.anotherRuns()) return false;
    if (secondInstance_ == SecondInstance::BringsSettingsForward)
        SettingsDialog::bringOpenOneForward();
    return true;
}

}  // namespace kiv::win32
