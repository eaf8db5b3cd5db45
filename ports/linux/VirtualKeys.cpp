/*
 * Maps an xkb keysym to the virtual-key code the form's key handler takes, and three modifier
 * flags to its shift mask. Runs of consecutive keysyms (digits, letters, keypad digits, function
 * keys) are mapped by arithmetic; other keys are looked up in a table, and any key found nowhere
 * gives 0.
 */
#include "ports/linux/VirtualKeys.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <utility>

namespace kiv::desktop {
namespace {

// The keypad's keys count as the keys they stand for, with Num Lock on or off.
constexpr std::pair<std::uint32_t, std::int16_t> kSpecialKeys[] = {
    {XKB_KEY_BackSpace, 8}, {XKB_KEY_Tab, 9},        {XKB_KEY_KP_Tab, 9},
    {XKB_KEY_Return, 13},   {XKB_KEY_KP_Enter, 13},  {XKB_KEY_Shift_L, 16},
    {XKB_KEY_Shift_R, 16},  {XKB_KEY_Control_L, 17}, {XKB_KEY_Control_R, 17},
    {XKB_KEY_Alt_L, 18},    {XKB_KEY_Alt_R, 18},     {XKB_KEY_Pause, 19},
    {XKB_KEY_Escape, 27},   {XKB_KEY_space, 32},     {XKB_KEY_KP_Space, 32},
    {XKB_KEY_Prior, 33},    {XKB_KEY_KP_Prior, 33},  {XKB_KEY_Next, 34},
    {XKB_KEY_KP_Next, 34},  {XKB_KEY_End, 35},       {XKB_KEY_KP_End, 35},
    {XKB_KEY_Home, 36},     {XKB_KEY_KP_Home, 36},   {XKB_KEY_Left, 37},
    {XKB_KEY_KP_Left, 37},  {XKB_KEY_Up, 38},        {XKB_KEY_KP_Up, 38},
    {XKB_KEY_Right, 39},    {XKB_KEY_KP_Right, 39},  {XKB_KEY_Down, 40},
    {XKB_KEY_KP_Down, 40},  {XKB_KEY_Insert, 45},    {XKB_KEY_KP_Insert, 45},
    {XKB_KEY_Delete, 46},   {XKB_KEY_KP_Delete, 46},
};

// Inclusive at both ends, so each run's last keysym, such as Z or F24, still counts.
bool Within(std::uint32_t keysym, std::uint32_t first, std::uint32_t last) {
    return keysym >= first && keysym <= last;
}

// Narrows to 16 bits; every value passed here is at most F24's 135.
std::int16_t Code(std::uint32_t value) {
    return static_cast<std::int16_t>(value);
}

}  // namespace

// Digits and capital letters share their codes with the virtual keys; a small letter is its
// capital's key.
std::int16_t VirtualKeyCode(std::uint32_t keysym) {
    if (Within(keysym, XKB_KEY_0, XKB_KEY_9) || Within(keysym, XKB_KEY_A, XKB_KEY_Z))
        return Code(keysym);
    // A small letter moves to its capital: 'q' gives the code of 'Q'.
    if (Within(keysym, XKB_KEY_a, XKB_KEY_z)) return Code(keysym - XKB_KEY_a + XKB_KEY_A);
    // KP_7, which the keypad gives with Num Lock on, gives the code of '7'.
    if (Within(keysym, XKB_KEY_KP_0, XKB_KEY_KP_9)) return Code(keysym - XKB_KEY_KP_0 + XKB_KEY_0);
    // F1 gives 112, F12 gives 123, F24 gives 112 + 23 = 135.
    if (Within(keysym, XKB_KEY_F1, XKB_KEY_F24)) return Code(112 + keysym - XKB_KEY_F1);
    // A linear search in which each keysym appears once, so the order of the table does not
    // matter.
    for (const auto& [key, code] : kSpecialKeys)
        if (key == keysym) return code;
    return 0;
}

// Each flag adds its own bit: Shift with Alt gives 1 | 4 = 5.
std::int16_t ShiftMask(bool shift, bool control, bool alt) {
    return static_cast<std::int16_t>((shift ? 1 : 0) | (control ? 2 : 0) | (alt ? 4 : 0));
}

}  // namespace kiv::desktop
