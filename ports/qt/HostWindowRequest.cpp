/*
 * Turns the arguments and XSCREENSAVER_WINDOW into a host-window request, and builds the instance
 * lock's scope from the display and that window.
 */
#include "ports/qt/HostWindowRequest.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>

namespace kiv::qt {
namespace {

using Kind = HostWindowRequest::Kind;

HostWindowRequest Parsed(const std::string& text) {
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    const char* first = text.data() + (hex ? 2 : 0);
    const char* last = text.data() + text.size();
    X11WindowId window = 0;
    // The whole text after any 0x must parse: empty text, overflow, trailing characters such as
    // the g of 0x1g, and a zero ID are all Malformed.
    const auto [end, error] = std::from_chars(first, last, window, hex ? 16 : 10);
    if (first == last || error != std::errc() || end != last || window == 0)
        return {.kind = Kind::Malformed, .text = text};
    return {.kind = Kind::Window, .window = window};
}

bool IsOption(const std::string& argument, const char* name) {
    return argument == std::string("-") + name || argument == std::string("--") + name;
}

}  // namespace

HostWindowRequest RequestedHostWindow(const std::vector<std::string>& arguments,
                                      const char* xscreensaverWindow) {
    bool root = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // The first -window-id decides at once, even after an earlier -root. With nothing after
        // it, the request is Malformed with empty text.
        if (IsOption(arguments[i], "window-id"))
            return i + 1 < arguments.size()
                       ? Parsed(arguments[i + 1])
                       : HostWindowRequest{.kind = Kind::Malformed, .text = ""};
        root = root || IsOption(arguments[i], "root");
    }
    // -root uses the variable only when it is set and not empty; otherwise there is no request.
    if (root && xscreensaverWindow && *xscreensaverWindow) return Parsed(xscreensaverWindow);
    return {};
}

std::string InstanceScope(const std::string& display, X11WindowId hostWindow) {
    std::string scope = display.empty() ? "no-display" : display;
    if (hostWindow != 0) {
        char window[32];
        // Display ":0" with window 0x1a00005 gives ":0-window-0x1a00005". Thirty-two bytes hold
        // the prefix and eight hex digits.
        std::snprintf(window, sizeof window, "-window-0x%" PRIx32, hostWindow);
        scope += window;
    }
    return scope;
}

}  // namespace kiv::qt
