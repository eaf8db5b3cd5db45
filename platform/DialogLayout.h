#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/Surface.h"

namespace kiv {

// The settings dialog's look, in twips of its client area: the platforms lay it out from this
// table, and a click on a button goes to its target's handler.
struct DialogControl {
    enum class Kind { Button, Label };
    const char* name;
    Kind kind;
    const char* caption;  // "&" marks the access key
    int left, top, width, height;
    int tabIndex;
    ObjectId clickTarget;  // buttons only
};

struct DialogLayout {
    const char* caption;
    int clientWidth, clientHeight;
    const DialogControl* controls;
    int controlCount;
};

namespace dialog_layout {

using Kind = DialogControl::Kind;

inline constexpr DialogControl kControls[] = {
    {"Command1", Kind::Button, "OK(&O)", 960, 2880, 1335, 375, 0, ObjectId::Command1},
    {"Command2", Kind::Button, "Cancel", 2820, 2880, 1335, 375, 1, ObjectId::Command2},
    {"Label1", Kind::Label, "設定はありません。", 1560, 1320, 2535, 375, 2, ObjectId::frmKiv2},
    {"Label2", Kind::Label, "Kiv", 840, 120, 2775, 735, 3, ObjectId::frmKiv2},
    {"Label3", Kind::Label, "by the Kiv developers", 2160, 2040, 1815, 495, 4, ObjectId::frmKiv2},
    {"cmdPreview", Kind::Button, "プレビュー(&P)", 4680, 2880, 1335, 375, 5, ObjectId::cmdPreview},
};

inline constexpr DialogLayout kLayout = {"設定", 6540, 3690, kControls,
                                         static_cast<int>(std::size(kControls))};

}  // namespace dialog_layout

inline const DialogLayout& SettingsDialogLayout() {
    return dialog_layout::kLayout;
}

// The layout's controls in the order of the keyboard focus.
inline std::vector<DialogControl> ControlsInTabOrder(const DialogLayout& layout) {
    std::vector<DialogControl> controls(layout.controls, layout.controls + layout.controlCount);
    std::ranges::sort(controls, {}, &DialogControl::tabIndex);
    return controls;
}

}  // namespace kiv
