#pragma once

// What Windows hands a window registered for the console display's state, by pointer, with
// WM_POWERBROADCAST and PBT_POWERSETTINGCHANGE.

#include <windows.h>

#include <cstddef>
#include <cstring>

constexpr std::size_t kDataOffset = offsetof(POWERBROADCAST_SETTING, Data);

// The setting's Data, one DWORD, runs on past the structure's one byte.
struct DisplayStateNotice {
    alignas(POWERBROADCAST_SETTING) BYTE bytes[kDataOffset + sizeof(DWORD)];
};

// `state`: 0 off, 1 on, 2 dimmed.
inline DisplayStateNotice MakeDisplayStateNotice(DWORD state) {
    DisplayStateNotice notice{};
    const POWERBROADCAST_SETTING header{GUID_CONSOLE_DISPLAY_STATE, sizeof state, {}};
    std::memcpy(notice.bytes, &header, kDataOffset);
    std::memcpy(notice.bytes + kDataOffset, &state, sizeof state);
    return notice;
}
