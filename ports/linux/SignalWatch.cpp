/*
 * Turns SIGTERM, SIGINT and SIGHUP into calls on the Qt event loop. The handler writes the
 * signal's number as one byte into a socket pair. A notifier on the other end reads the byte and
 * calls onSignal_ outside the handler. The pair is global because the handler can reach nothing
 * else.
 */
#include "ports/linux/SignalWatch.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdio>

namespace kiv::desktop {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int gSocketPair[2] = {-1, -1};  // [0] written by the handler, [1] read by the notifier

void WriteSignal(int signal) {
    const unsigned char number = static_cast<unsigned char>(signal);
    // errno is restored, so the interrupted code never sees a value changed by this write.
    const int savedErrno = errno;
    // Async-signal-safe; if the pipe is full, a signal is pending already.
    [[maybe_unused]] const ssize_t written = write(gSocketPair[0], &number, 1);
    errno = savedErrno;
}

}  // namespace

SignalWatch::SignalWatch(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {
    // Non-blocking, so the handler's write can never block inside a signal; close-on-exec, so
    // started programs do not inherit the pair.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, gSocketPair) != 0) {
        std::perror("kiv: socketpair");
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(gSocketPair[1], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &SignalWatch::readSignal);

    struct sigaction action {};
    action.sa_handler = WriteSignal;
    sigemptyset(&action.sa_mask);
    // Calls that the signal interrupts are resumed rather than failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) sigaction(signal, &action, nullptr);
}

SignalWatch::~SignalWatch() {
    struct sigaction action {};
    // Default handling comes back before the sockets close, so no handler writes to a closed end.
    action.sa_handler = SIG_DFL;
    for (const int signal : kSignals) sigaction(signal, &action, nullptr);
    notifier_.reset();  // before the socket it watches is closed
    for (int& end : gSocketPair) {
        if (end >= 0) close(end);
        end = -1;
    }
}

void SignalWatch::readSignal() {
    unsigned char number = 0;
    // One byte per read; a byte left behind wakes the notifier again.
    if (read(gSocketPair[1], &number, 1) == 1) onSignal_(number);
}

}  // namespace kiv::desktop
