#include "ports/win32/SingleInstance.h"

#include "ports/win32/WinApi.h"

namespace kiv::win32 {

bool SingleInstance::anotherRuns() {
    if (mutex_) return false;
    HANDLE mutex = CreateMutexW(nullptr, FALSE, L"Local\\Kiv.ScreenSaver.Instance");
    const DWORD error = GetLastError();
    if (mutex && error != ERROR_ALREADY_EXISTS) {
        mutex_ = mutex;
        return false;
    }
    if (mutex) CloseHandle(mutex);
    // Access denied: the mutex exists, made by an instance running with other rights.
    return error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED;
}

}  // namespace kiv::win32
