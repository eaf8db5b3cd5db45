// The saver's program on a thread of its own: on the recording backend, the operations
// kiv-trace prints and an end at any yield; on the worker surface, the pictures handed to the GUI,
// the wait while nobody sees them, the stop, and any size.

#include <gtest/gtest.h>

#include <QThread>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/User32StandIn.h"
#include "ports/quick/SceneThread.h"
#include "ports/quick/WorkerSurface.h"
#include "ports/recording/RecordingSurface.h"
#include "programs/kiv-plasma/SaverRun.h"

namespace {

using namespace std::chrono_literals;
using kiv::FormId;
using kiv::quick::PictureExchange;
using kiv::quick::PictureLayout;
using kiv::quick::SceneThread;

// Runs the kiv-trace binary built at KIV_TRACE_PATH with the given arguments and returns its
// output split into lines with their newlines removed. It returns an empty vector when the pipe
// cannot be opened.
std::vector<std::string> KivTrace(const std::string& arguments) {
    const std::string command = std::string(KIV_TRACE_PATH) + " " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::vector<std::string> lines;
    std::array<char, 256> buffer{};
    std::string line;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) {
        line += buffer.data();
        // fgets stops at 255 characters, so a longer line arrives in pieces; they are joined until
        // the piece ending in a newline comes.
        if (line.back() != '\n') continue;
        line.pop_back();
        lines.push_back(std::move(line));
        line.clear();
    }
    pclose(pipe);
    return lines;
}

// The saver window run on a thread of its own, on the recording backend, with `event` inside
// the yield numbered `atYield`.
std::vector<std::string> ThreadedRun(const kiv::RecordingConfig& config, std::int64_t atYield,
                                     kiv::InputEvent event, std::int64_t* yields = nullptr) {
    // The thread's callable fills these by reference; they are read only after the block below has
    // destroyed the SceneThread.
    std::vector<std::string> lines;
    std::int64_t yieldCount = 0;
    {
        SceneThread thread([&] {
            kiv::RecordingSurface surface(config);
            surface.deliverAtYield(atYield, event);
            // Catching kiv::ProcessEnded lets the trace and the yield count still be read when the
            // run leaves RunSaverWindow that way.
            try {
                kiv::RunSaverWindow(surface, surface.user32());
            } catch (const kiv::ProcessEnded&) {
            }
            lines = surface.traceLines();
            yieldCount = surface.yieldCount();
        });
    }
    if (yields) *yields = yieldCount;
    return lines;
}

// Screen size in pixels, random seed, and the yield at which the ending input is delivered; the
// same values are passed to kiv-trace.
struct TraceCase {
    int width, height;
    std::uint32_t seed;
    std::int64_t quitAtYield;
};

class ThreadedHost : public ::testing::TestWithParam<TraceCase> {};

// The threaded run must give, line for line, what kiv-trace prints for the same size, seed and
// quit yield. The sizes are turned into twips with kTwipsPerPixel, as the config takes them.
TEST_P(ThreadedHost, GivesTheOperationsKivTracePrints) {
    const TraceCase c = GetParam();
    kiv::RecordingConfig config;
    config.screenWidthTwips = static_cast<float>(c.width * kiv::kTwipsPerPixel);
    config.screenHeightTwips = static_cast<float>(c.height * kiv::kTwipsPerPixel);
    config.seed = c.seed;
    const std::vector<std::string> expected = KivTrace(
        "--width " + std::to_string(c.width) + " --height " + std::to_string(c.height) +
        " --seed " + std::to_string(c.seed) + " --quit-at-yield " + std::to_string(c.quitAtYield));
    // An empty result means kiv-trace could not be run or printed nothing, and comparing against
    // it would prove nothing.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ThreadedRun(config, c.quitAtYield, kiv::InputEvent::click()), expected);
}

// A stop is the saver window closed from outside: its Unload handler, right after the yield
// it came in, and nothing more.
TEST_P(ThreadedHost, AStopAtAnyYieldEndsTheRunThere) {
    const TraceCase c = GetParam();
    kiv::RecordingConfig config;
    config.screenWidthTwips = static_cast<float>(c.width * kiv::kTwipsPerPixel);
    config.screenHeightTwips = static_cast<float>(c.height * kiv::kTwipsPerPixel);
    config.seed = c.seed;
    std::vector<std::string> clicked = ThreadedRun(config, c.quitAtYield, kiv::InputEvent::click());
    std::int64_t yields = 0;
    const std::vector<std::string> stopped =
        ThreadedRun(config, c.quitAtYield, kiv::InputEvent::close(FormId::frmKiv), &yields);
    // The close must be taken at the same yield as the click, so the two traces share every line
    // before the ending.
    EXPECT_EQ(yields, c.quitAtYield);
    // The click's run goes on to clear and hide the window before its unload; the stop's
    // unloads at once.
    const auto cleared = std::find(clicked.begin(), clicked.end(), "clear");
    // Checks that "clear" is directly followed by "hide" before erasing both. The erase removes
    // exactly those two lines, and the rest must then match the stop's trace.
    ASSERT_TRUE(cleared != clicked.end() && cleared + 1 != clicked.end() && cleared[1] == "hide");
    clicked.erase(cleared, cleared + 2);
    EXPECT_EQ(stopped, clicked);
}

// Sizes range from one pixel to 7680 by 4320, and the quit yields from the first to 25000.
INSTANTIATE_TEST_SUITE_P(Runs, ThreadedHost,
                         ::testing::Values(TraceCase{1024, 768, 1, 1}, TraceCase{1024, 768, 7, 2},
                                           TraceCase{1, 1, 3, 500}, TraceCase{7680, 4320, 5, 3000},
                                           TraceCase{640, 480, 11, 25000}));

// A program that draws a line and yields, step after step, counting its steps.
struct SteppingProgram final : kiv::SurfaceEvents {
    // Never returns by itself; the loop is left only through what yield does, such as a stop.
    // steps % 300 keeps the line's end x between 0 and 299.
    void Load(FormId) override {
        for (;;) {
            surface->line(0, 0, static_cast<float>(steps % 300), 100, kiv::RGB(255, 0, 0));
            ++steps;
            surface->yield();
        }
    }
    void Click(kiv::ObjectId) override {}
    void KeyDown(FormId, std::int16_t, std::int16_t) override {}
    void MouseMove(FormId, std::int16_t, std::int16_t, float, float) override {}
    // A close of the form ends the process, as the saver's own unload does.
    void Unload(FormId, std::int16_t&) override { surface->endProcess(); }

    kiv::Surface* surface = nullptr;
    // Atomic because the test thread reads it while the scene thread increments it.
    std::atomic<long> steps{0};
};

// Polls every 2 ms; returns true once the condition holds, or false once the deadline has passed.
template <typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds longest = 20s) {
    const auto deadline = std::chrono::steady_clock::now() + longest;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QThread::msleep(2);
    }
    return true;
}

// Waits until the count has stood still for a while; false if it never does.
bool WaitUntilStill(const std::atomic<long>& count) {
    for (int tries = 0; tries < 100; ++tries) {
        const long before = count;
        QThread::msleep(100);
        if (count == before) return true;
    }
    return false;
}

class Worker : public ::testing::Test {
  protected:
    // The WorkerSurface lives on the scene thread. The program is given it before attach and load,
    // since Load draws through it at once. onChanged is set after thread_ exists and checks it for
    // null, so a change before that wakes nothing.
    void start(bool oneScene = false) {
        thread_ = std::make_unique<SceneThread>([this, oneScene] {
            kiv::quick::WorkerSurface surface(exchange_, oneScene);
            program_.surface = &surface;
            surface.attach(program_);
            surface.load(FormId::frmKiv);
        });
        exchange_.onChanged = [this] {
            if (thread_) thread_->wakeUp();
        };
    }
    // askStop comes before the reset so the thread can leave its loop before the SceneThread is
    // destroyed.
    void TearDown() override {
        exchange_.askStop();
        thread_.reset();
    }

    PictureExchange exchange_;
    SteppingProgram program_;
    std::unique_ptr<SceneThread> thread_;
};

TEST_F(Worker, HandsAPictureOnlyOnceTheLastIsTaken) {
    exchange_.setLayout({QSize(320, 200), 1});
    start();
    // Waits until a picture is waiting to be taken. The 1000 further steps then show that no newer
    // picture replaces it.
    ASSERT_TRUE(WaitFor([&] { return !exchange_.taken(); }));
    const long steps = program_.steps;
    ASSERT_TRUE(WaitFor([&] { return program_.steps > steps + 1000; }));
    const std::optional<QImage> first = exchange_.take();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), QSize(320, 200));
    // Every line starts at (0,0), so that pixel is red in any picture.
    EXPECT_EQ(first->pixelColor(0, 0), QColor(Qt::red));
    // Nothing new is handed over until the last picture has been taken, so an immediate second
    // take finds nothing.
    EXPECT_FALSE(exchange_.take());
    ASSERT_TRUE(WaitFor([&] { return !exchange_.taken(); }));
    EXPECT_TRUE(exchange_.take());
}

TEST_F(Worker, WaitsWithNoStepWhileUnseenAndGoesOnWhenSeen) {
    exchange_.setLayout({QSize(320, 200), 1});
    exchange_.setUnseen(true);
    start();
    QThread::msleep(300);
    // Unseen from the start: at most the one step that comes before the first yield.
    EXPECT_LE(program_.steps, 1);  // unseen from the start: the step before the first yield
    exchange_.setUnseen(false);
    ASSERT_TRUE(WaitFor([&] { return program_.steps > 100; }));
    exchange_.setUnseen(true);
    // Steps already under way may finish after the switch to unseen, so the test waits for the
    // count to settle before measuring stillness.
    ASSERT_TRUE(WaitUntilStill(program_.steps));
    const long still = program_.steps;
    QThread::msleep(500);
    EXPECT_EQ(program_.steps, still);
    exchange_.setUnseen(false);
    EXPECT_TRUE(WaitFor([&] { return program_.steps > still + 100; }));
}

struct StopCase {
    const char* when;
    bool unseen;
    bool laidOut;
};

// Stops at three moments: while drawing, while waiting unseen, and with no layout ever set.
class WorkerStop : public Worker, public ::testing::WithParamInterface<StopCase> {};

TEST_P(WorkerStop, EndsTheThread) {
    const StopCase c = GetParam();
    if (c.laidOut) exchange_.setLayout({QSize(64, 64), 1});
    exchange_.setUnseen(c.unseen);
    start();
    if (!c.unseen) {
        ASSERT_TRUE(WaitFor([&] { return program_.steps > 10; }));
    }
    QThread::msleep(50);
    exchange_.askStop();
    // Joins first, so finished() is checked only once the thread has really ended.
    thread_->join();
    EXPECT_TRUE(thread_->finished());
}

INSTANTIATE_TEST_SUITE_P(Moments, WorkerStop,
                         ::testing::Values(StopCase{"drawing", false, true},
                                           StopCase{"unseen", true, true},
                                           StopCase{"withNoSize", false, false}),
                         [](const auto& moment) { return std::string(moment.param.when); });

// On a one-scene surface the run ends at the clear. The picture kept is the one from before it:
// the red top row, with row 5 still black, because the green line is never handed over.
TEST_F(Worker, OneSceneEndsAtItsClearAndKeepsItsPicture) {
    exchange_.setLayout({QSize(32, 32), 1});
    thread_ = std::make_unique<SceneThread>([this] {
        kiv::quick::WorkerSurface surface(exchange_, true);
        struct : kiv::SurfaceEvents {
            void Load(FormId) override {
                s->line(0, 0, 31, 0, kiv::RGB(255, 0, 0));
                s->yield();
                s->clear(FormId::frmKiv);
                s->line(0, 5, 31, 5, kiv::RGB(0, 255, 0));
                s->yield();
            }
            void Click(kiv::ObjectId) override {}
            void KeyDown(FormId, std::int16_t, std::int16_t) override {}
            void MouseMove(FormId, std::int16_t, std::int16_t, float, float) override {}
            void Unload(FormId, std::int16_t&) override { s->endProcess(); }
            kiv::Surface* s = nullptr;
        } program;
        program.s = &surface;
        surface.attach(program);
        surface.load(FormId::frmKiv);
    });
    // No askStop is made: the thread must end on its own at the clear.
    thread_->join();
    const std::optional<QImage> picture = exchange_.take();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixelColor(10, 0), QColor(Qt::red));
    EXPECT_EQ(picture->pixelColor(10, 5), QColor(Qt::black));
}

// The real scene on layouts from one pixel to 8K, changed while it runs.
TEST(WorkerScene, DrawsOnAnySizeAndFollowsChanges) {
    PictureExchange exchange;
    // Layouts go from 1 by 1 to 8K, at ratios 1 to 3. The 0 by 0 layout has no picture to wait
    // for.
    const std::vector<PictureLayout> layouts = {
        {QSize(1, 1), 1},      {QSize(7680, 4320), 1}, {QSize(1920, 1080), 2},
        {QSize(0, 0), 1},      {QSize(3, 2000), 1.5},  {QSize(1024, 768), 1.25},
        {QSize(1024, 768), 3}, {QSize(800, 600), 1},
    };
    exchange.setLayout(layouts.front());
    std::unique_ptr<SceneThread> thread;
    exchange.onChanged = [&] {
        if (thread) thread->wakeUp();
    };
    thread = std::make_unique<SceneThread>([&] {
        kiv::quick::WorkerSurface surface(exchange, false);
        kiv::User32StandIn user32;
        kiv::RunSaverWindow(surface, user32);
    });
    for (const PictureLayout& layout : layouts) {
        exchange.setLayout(layout);
        // An empty layout is still set, to show the scene survives it, but no picture of it is
        // awaited.
        if (layout.logicalSize.isEmpty()) continue;
        // Device size is the logical size times the ratio, rounded: 1024 by 768 at 1.25 gives 1280
        // by 960.
        const QSize device = (QSizeF(layout.logicalSize) * layout.pixelRatio).toSize();
        std::optional<QImage> picture;
        ASSERT_TRUE(WaitFor([&] {
            picture = exchange.take();
            return picture && picture->size() == device;
        })) << layout.logicalSize.width()
            << "x" << layout.logicalSize.height() << " @ " << layout.pixelRatio;
        // The image carries the ratio it was drawn at, so Qt can paint it at its logical size.
        EXPECT_EQ(picture->devicePixelRatio(), layout.pixelRatio);
    }
    exchange.askStop();
    thread->join();
}

}  // namespace
