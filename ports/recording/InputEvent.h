/*
 * One scripted user action: a kind plus the few fields that kind reads. Each static maker sets
 * only those fields by designated initializers and leaves the rest at their defaults, so a click
 * names no form and a key press names the saver window.
 */
#pragma once

#include <cstdint>

#include "platform/Surface.h"

namespace kiv {

// A user action the recording backend hands to the program's handlers.
struct InputEvent {
    enum class Kind { Click, KeyDown, MouseMove, Close };

    Kind kind = Kind::Click;
    ObjectId object = ObjectId::frmKiv;  // Click
    FormId form = FormId::frmKiv;        // KeyDown, MouseMove, Close
    // No maker sets button, so a scripted mouse move always reports no button held.
    std::int16_t keyCode = 0, shift = 0, button = 0;
    float x = 0, y = 0;

    static InputEvent click(ObjectId object = ObjectId::frmKiv) {
        return {.kind = Kind::Click, .object = object};
    }
    static InputEvent keyDown(std::int16_t keyCode, std::int16_t shift = 0) {
        return {.kind = Kind::KeyDown, .keyCode = keyCode, .shift = shift};
    }
    static InputEvent mouseMove(float x, float y) {
        return {.kind = Kind::MouseMove, .x = x, .y = y};
    }
    static InputEvent close(FormId form) { return {.kind = Kind::Close, .form = form}; }
};

}  // namespace kiv
