/*
 * Turns the argument text into a two-character mode key and dispatches on it: /A, /C, /P, empty,
 * or anything else loads the saver window.
 */
#include "shell/mdlKiv.h"

namespace kiv {

std::string ModeKey(const std::string& argumentText) {
    // substr clamps at the text's end, so an empty text gives an empty key, which opens the
    // settings dialog like /C.
    std::string key = argumentText.substr(0, 2);
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
}

bool OpensSettingsDialog(const std::string& argumentText) {
    const std::string key = ModeKey(argumentText);
    return key == "/C" || key.empty();
}

void mdlKiv::Main() {
    if (surface_.previousInstance()) surface_.endProcess();

    const std::string key = ModeKey(surface_.commandLine());
    if (key == "/A") {
        surface_.messageBox(kPasswordMessage);
        surface_.endProcess();
    } else if (key == "/C") {
        surface_.load(FormId::frmKiv2);
    } else if (key == "/P") {
        surface_.endProcess();
    } else if (key.empty()) {
        surface_.load(FormId::frmKiv2);
    } else {
        surface_.load(FormId::frmKiv);
    }
}

}  // namespace kiv
