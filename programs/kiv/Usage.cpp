/*
 * Holds the help text and answers the two questions the entry can settle from the first argument
 * alone: whether to print help or the version and stop, and whether to run as the idle watcher.
 * Both read only argv[1] and need nothing else, so they can run before any display or Qt
 * application exists.
 */
#include "programs/kiv/Usage.h"

#include <cstdio>
#include <string_view>

#include "Version.h"

namespace kiv::qt {
namespace {

// A raw string literal, so its line breaks and column alignment print exactly as written; it ends
// in a newline of its own, since fputs adds none.
constexpr const char* kUsage = R"(Usage: kiv [/s | /c | /p | /a]
       kiv -root
       kiv -window-id ID
       kiv --idle SECONDS
       kiv --background
       kiv --help | --version

Kiv is a full-screen screen saver: random points, the neighbour graph of their
Voronoi cells in red, and a shortest-path tree grown over it.

Only the first two characters of a switch count, in any case:
  /s              run the saver full screen (so does any argument not listed)
  /c, or nothing  open the settings dialog
  /p              end at once (there is no preview inside another window)
  /a              say that passwords are not supported, and end
  -root           run as an xscreensaver hack, drawing in the window named by
                  XSCREENSAVER_WINDOW (full screen without it)
  -window-id ID   draw inside the X window ID (decimal or 0x-hexadecimal)
  --idle SECONDS  stay in the session and run the saver after SECONDS (1 to
                  86400) without input, again after each return and SECONDS
                  more; the idle time is GNOME's, the Wayland compositor's
                  (ext-idle-notify-v1) or the X server's (MIT-SCREEN-SAVER)
  --background    draw the scene as the background of a Wayland lock screen
                  (swaylock-plugin --command 'kiv --background'): below
                  everything on every output, taking no input, until SIGTERM
                  or the lock's end; the compositor from WAYLAND_SOCKET or
                  WAYLAND_DISPLAY
  -h, --help      print this help and end
  --version       print the version and end

Environment:
  DISPLAY              the X display to draw on
  WAYLAND_DISPLAY      the Wayland compositor to draw on
  WAYLAND_SOCKET       a connection to it handed over, with --background
  XDG_RUNTIME_DIR      where the lock that keeps one Kiv per display lives
                       (without it, /tmp/kiv-UID)
  XSCREENSAVER_WINDOW  the window to draw in, with -root
  QT_QPA_PLATFORM      Qt's platform plugin: xcb or wayland (without it, the
                       display that answers: Wayland first in a Wayland session)
  XDG_SESSION_TYPE     wayland in a Wayland session

Exit status: 0; 1 when there is no display to draw on (with --background, no
Wayland compositor), or with --idle no idle time to watch; 2 for a bad
-window-id or SECONDS.
)";

}  // namespace

bool AnswerInformationRequest(int argc, char** argv) {
    // With no arguments argv[1] is the null pointer that ends argv, so the count must be checked
    // before the word is read.
    if (argc < 2) return false;
    const std::string_view word = argv[1];
    // Matched whole and case-sensitively, unlike the saver switches the text describes, where two
    // characters in any case count.
    if (word == "--help" || word == "-h") {
        std::fputs(kUsage, stdout);
        return true;
    }
    if (word == "--version") {
        // KIV_VERSION_TEXT has to be a string literal, since it is joined to the literals beside
        // it at compile time.
        std::fputs("kiv " KIV_VERSION_TEXT "\n", stdout);
        return true;
    }
    return false;
}

bool AsksForIdleWatcher(int argc, char** argv) {
    // Only the first argument counts: "kiv /s --idle 60" is not the watcher, and the SECONDS after
    // it are checked elsewhere.
    return argc >= 2 && std::string_view(argv[1]) == "--idle";
}

}  // namespace kiv::qt
