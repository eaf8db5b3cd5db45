#pragma once

#include <string>

namespace kiv::win32 {

// The shell's texts are UTF-8; Windows' W functions take UTF-16.
std::wstring Utf16(const std::string& utf8);
std::string Utf8(const std::wstring& utf16);

}  // namespace kiv::win32
