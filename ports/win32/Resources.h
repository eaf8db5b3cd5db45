#pragma once

// Resource identifiers shared by kiv.rc and the code. String 1 is the name Windows lists the
// screen saver under, and the application's title.
#define KIV_ICON_ID 1
#define KIV_TITLE_STRING_ID 1

#ifndef RC_INVOKED
namespace kiv::win32 {
inline constexpr int kIconId = KIV_ICON_ID;
inline constexpr unsigned kTitleStringId = KIV_TITLE_STRING_ID;
}  // namespace kiv::win32
#endif
