// The form's key codes for X11's and Wayland's keys: the same for the same key on either.

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <cstdint>

#include "ports/linux/VirtualKeys.h"

namespace {

using kiv::desktop::ShiftMask;
using kiv::desktop::VirtualKeyCode;

// One case: an XKB keysym and the key code it must give.
struct KeyCase {
    std::uint32_t keysym;
    std::int16_t code;
};

// Lower and upper case letters both give the upper-case letter's code, keypad keys give the same
// code as their main keys (KP_7 gives '7', KP_Enter gives 13), and keys with no mapping give 0.
TEST(VirtualKeys, AKeyHasItsWindowsCode) {
    const KeyCase cases[] = {
        {XKB_KEY_a, 'A'},     {XKB_KEY_Z, 'Z'},        {XKB_KEY_0, '0'},
        {XKB_KEY_KP_7, '7'},  {XKB_KEY_F1, 112},       {XKB_KEY_F24, 135},
        {XKB_KEY_Return, 13}, {XKB_KEY_KP_Enter, 13},  {XKB_KEY_Escape, 27},
        {XKB_KEY_space, 32},  {XKB_KEY_Shift_R, 16},   {XKB_KEY_Control_L, 17},
        {XKB_KEY_Alt_L, 18},  {XKB_KEY_Left, 37},      {XKB_KEY_KP_Down, 40},
        {XKB_KEY_Prior, 33},  {XKB_KEY_KP_Delete, 46}, {XKB_KEY_BackSpace, 8},
        {XKB_KEY_exclam, 0},  {XKB_KEY_Super_L, 0},    {XKB_KEY_ISO_Left_Tab, 0},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(VirtualKeyCode(c.keysym), c.code) << c.keysym;
}

// Each flag is its own bit: Shift 1, Ctrl 2, Alt 4. All three together are 1 + 2 + 4 = 7.
TEST(VirtualKeys, ShiftCtrlAndAltAreOneTwoAndFour) {
    EXPECT_EQ(ShiftMask(false, false, false), 0);
    EXPECT_EQ(ShiftMask(true, false, false), 1);
    EXPECT_EQ(ShiftMask(false, true, false), 2);
    EXPECT_EQ(ShiftMask(true, true, true), 7);
}

}  // namespace
