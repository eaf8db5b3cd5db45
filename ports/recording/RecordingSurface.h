#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Surface.h"
#include "platform/common/FullPeriodRandom.h"
#include "platform/common/User32StandIn.h"
#include "ports/recording/InputEvent.h"
#include "ports/recording/RecordedOp.h"

namespace kiv {

// Thrown by endProcess, so that a recorded run returns to its caller instead of exiting.
struct ProcessEnded {};

struct RecordingConfig {
    float screenWidthTwips = 1024 * kTwipsPerPixel;
    float screenHeightTwips = 768 * kTwipsPerPixel;
    std::uint32_t seed = 1;    // the "clock" that randomize seeds from
    std::vector<float> draws;  // taken first, then the seeded generator
    bool previousInstance = false;
    bool screenSaverActive = true;  // the system's switch when the run starts
    std::string commandLine = "/s";
    bool keepOps = true;  // off for benchmarks and streaming: yields and draws are still counted
    // If set, gets each trace line as soon as it is final, so a long run can be written out
    // as it goes; a run of yields is final when the next operation comes or at finishTrace.
    std::function<void(const std::string& line)> traceLineSink;
};

// A headless platform that runs the real shell and engine, records every operation, takes
// random draws from a script and delivers scripted input inside chosen yields.
//
// It shows every operation of Surface in its plainest form, one class, no window system; but a
// new port does not start from it. A port builds its surface on PlatformSurface, which keeps
// what both real ports share (the events, the command line, the clock-seeded random numbers,
// the unload), and takes their shape (a Canvas for the picture; a SaverWindow with its covers;
// SaverInput; a SettingsDialog; SingleInstance) in a namespace of its own. This one skips that
// base: its random numbers, its input and its end are scripted.
class RecordingSurface final : public Surface {
  public:
    explicit RecordingSurface(RecordingConfig config = {});

    // Delivers `event` inside yield number `yieldNumber`, counted from 1 over the whole run.
    void deliverAtYield(std::int64_t yieldNumber, InputEvent event);
    // Delivers `event` now, as the platform's own event loop would between handlers.
    void deliverNow(const InputEvent& event);

    User32& user32() { return user32_; }
    const User32StandIn& user32State() const { return user32_.state; }
    const std::vector<RecordedOp>& ops() const { return ops_; }
    std::vector<std::string> traceLines() const;
    // Hands a run of yields still open at the end of a run to the trace line sink.
    void finishTrace();
    std::int64_t yieldCount() const { return yieldCount_; }
    std::int64_t drawCount() const { return drawCount_; }
    bool processEnded() const { return processEnded_; }
    void setScreenSize(float widthTwips, float heightTwips);

    void attach(SurfaceEvents& events) override { events_ = &events; }
    void load(FormId form) override;
    void unload(FormId form) override;
    void show(FormId form) override { record({.kind = RecordedOp::Kind::Show, .form = form}); }
    void hide(FormId form) override { record({.kind = RecordedOp::Kind::Hide, .form = form}); }
    void refresh(FormId form) override;
    void clear(FormId form) override { record({.kind = RecordedOp::Kind::Clear, .form = form}); }
    void setForeColor(std::int32_t colour) override;
    void setFontSize(float points) override;
    void line(float x1, float y1, float x2, float y2) override;
    void line(float x1, float y1, float x2, float y2, std::int32_t colour) override;
    void circle(float x, float y, float radius, std::int32_t colour) override;
    void print(const std::string& text, std::int32_t number) override;
    ScreenTwips screenSize() override { return screen_; }
    void yield() override;
    void randomize() override { generator_.seed(config_.seed); }
    float rnd() override;
    void messageBox(const std::string& text) override;
    [[noreturn]] void endProcess() override;
    bool previousInstance() override { return config_.previousInstance; }
    std::string commandLine() override { return config_.commandLine; }

  private:
    // The stand-in, with each call recorded in the same stream as the drawing.
    struct RecordingUser32 final : User32 {
        RecordingUser32(RecordingSurface& recorder, bool screenSaverActive)
            : owner(recorder), state(screenSaverActive) {}
        int ShowCursor(int bShow) override;
        int SystemParametersInfoA(std::uint32_t uiAction, std::uint32_t uiParam, void* pvParam,
                                  std::uint32_t fWinIni) override;
        RecordingSurface& owner;
        User32StandIn state;
    };

    void record(RecordedOp op);
    void endYieldRun();
    void dispatch(const InputEvent& event);
    SurfaceEvents& events();

    RecordingConfig config_;
    ScreenTwips screen_;
    FullPeriodRandom generator_;
    RecordingUser32 user32_;
    SurfaceEvents* events_ = nullptr;
    std::vector<RecordedOp> ops_;
    std::multimap<std::int64_t, InputEvent> scheduled_;
    std::int64_t yieldCount_ = 0;
    // Consecutive yields are one operation, "yield N", in the ops and in the streamed lines.
    std::int64_t yieldRun_ = 0;
    std::int64_t drawCount_ = 0;
    bool processEnded_ = false;
};

}  // namespace kiv
