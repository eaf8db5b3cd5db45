/*
 * Tells whether X11 monitors are dark by asking the DPMS extension. Open builds a source only on
 * an X11 connection whose server has DPMS. The constructor polls once, then on each timer tick,
 * and every poll reports Dark or Seen.
 */
#include "ports/qt/DpmsSource.h"

#include <xcb/dpms.h>

#include <cstdlib>

#include "ports/qt/QtX11Connection.h"

namespace kiv::qt {

using desktop::Sight;

namespace {

std::optional<bool> MonitorsOff(xcb_connection_t* connection) {
    auto* info = xcb_dpms_info_reply(connection, xcb_dpms_info(connection), nullptr);
    if (!info) return std::nullopt;
    // Off only with DPMS enabled and a power level other than on. With DPMS disabled, any level
    // counts as on.
    const bool off = info->state != 0 && info->power_level != XCB_DPMS_DPMS_MODE_ON;
    std::free(info);
    return off;
}

}  // namespace

std::unique_ptr<DpmsSource> DpmsSource::Open() {
    xcb_connection_t* connection = QtX11Connection();
    if (!connection) return nullptr;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_dpms_id);
    if (!extension || !extension->present) return nullptr;
    return std::make_unique<DpmsSource>([connection] { return MonitorsOff(connection); },
                                        kPollInterval);
}

DpmsSource::DpmsSource(Query query, std::chrono::milliseconds interval) : query_(std::move(query)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start(interval);
    poll();
}

void DpmsSource::poll() {
    // A failed query counts as monitors on, so it reports Seen.
    report(query_().value_or(false) ? Sight::Dark : Sight::Seen);
}

}  // namespace kiv::qt
