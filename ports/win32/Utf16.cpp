/*
 * Converts text between UTF-8 and UTF-16 with the usual two-call Windows pattern: the first call,
 * with no buffer, measures the result, and the second fills a string of exactly that length.
 */
#include "ports/win32/Utf16.h"

#include "ports/win32/WinApi.h"

namespace kiv::win32 {

std::wstring Utf16(const std::string& utf8) {
    // Empty text returns empty text without calling Windows.
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    // Passing the exact byte count rather than -1 keeps embedded NULs and adds no terminator.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), length);
    return text;
}

// An unpaired surrogate becomes U+FFFD, which matches no switch.
std::string Utf8(const std::wstring& utf16) {
    if (utf16.empty()) return {};
    const int size = static_cast<int>(utf16.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

}  // namespace kiv::win32
