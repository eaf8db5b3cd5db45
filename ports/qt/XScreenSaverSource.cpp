/*
 * Reports the X server's own saver as an audience source. Open selects saver notifications on
 * every screen's root, queries each screen's state, and reports Dark if any screen's saver is on;
 * afterwards each notify event from the extension reports again through the native event filter.
 */
#include "ports/qt/XScreenSaverSource.h"

#include <xcb/screensaver.h>

#include <QByteArray>
#include <QGuiApplication>
#include <cstdlib>

#include "ports/qt/QtX11Connection.h"

namespace kiv::qt {

using desktop::Sight;

namespace {

// Cycling is the server's saver on too, changing its pattern.
bool SaverOn(std::uint8_t state) {
    return state == XCB_SCREENSAVER_STATE_ON || state == XCB_SCREENSAVER_STATE_CYCLE;
}

}  // namespace

std::unique_ptr<XScreenSaverSource> XScreenSaverSource::Open() {
    xcb_connection_t* connection = QtX11Connection();
    if (!connection) return nullptr;
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(connection, &xcb_screensaver_id);
    if (!extension || !extension->present) return nullptr;
    std::unique_ptr<XScreenSaverSource> source(
        new XScreenSaverSource(extension->first_event + XCB_SCREENSAVER_NOTIFY));
    bool on = false;
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection)); screens.rem > 0;
         xcb_screen_next(&screens)) {
        const xcb_window_t root = screens.data->root;
        xcb_screensaver_select_input(connection, root, XCB_SCREENSAVER_EVENT_NOTIFY_MASK);
        auto* info = xcb_screensaver_query_info_reply(
            connection, xcb_screensaver_query_info(connection, root), nullptr);
        // A screen that gives no reply counts as off.
        if (info) on = on || SaverOn(info->state);
        std::free(info);
    }
    xcb_flush(connection);
    // The first report is made before any event can arrive, so the source starts with a known
    // sight.
    source->report(on ? Sight::Dark : Sight::Seen);
    return source;
}

XScreenSaverSource::XScreenSaverSource(std::uint8_t notifyType) : notifyType_(notifyType) {
    qGuiApp->installNativeEventFilter(this);
}

XScreenSaverSource::~XScreenSaverSource() {
    qGuiApp->removeNativeEventFilter(this);
}

bool XScreenSaverSource::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks an event sent by another client, so it is ignored.
    if ((event->response_type & 0x7F) != notifyType_) return false;
    const auto* notify = static_cast<const xcb_screensaver_notify_event_t*>(message);
    // Each notify reports on its own state alone, not combined across screens as Open combines
    // them.
    report(SaverOn(notify->state) ? Sight::Dark : Sight::Seen);
    return false;
}

}  // namespace kiv::qt
