/*
 * Records each platform call as a RecordedOp, hands its trace line to the configured sink and
 * keeps it in ops_ when keepOps is set. Consecutive yields fold into one Yield op whose value
 * counts them; any other operation, or finishTrace, closes that run. Scripted input waits in a
 * multimap keyed by the run-wide yield number and reaches the attached program inside that yield,
 * and rnd serves scripted draws before the seeded generator.
 */
#include "ports/recording/RecordingSurface.h"

#include <stdexcept>

namespace kiv {

using Kind = RecordedOp::Kind;

RecordingSurface::RecordingSurface(RecordingConfig config)
    : config_(std::move(config)),
      screen_{config_.screenWidthTwips, config_.screenHeightTwips},
      generator_(config_.seed),
      user32_(*this, config_.screenSaverActive) {
    // The negated test also rejects NaN, which fails both comparisons, and refuses exactly 1.0.
    for (float draw : config_.draws)
        if (!(draw >= 0.0f && draw < 1.0f))
            throw std::invalid_argument("RecordingSurface: a draw lies outside [0, 1)");
}

void RecordingSurface::deliverAtYield(std::int64_t yieldNumber, InputEvent event) {
    // Events sharing a yield number dispatch in the order they were scheduled, as a multimap keeps
    // equal keys in insertion order.
    scheduled_.emplace(yieldNumber, event);
}

void RecordingSurface::deliverNow(const InputEvent& event) {
    dispatch(event);
}

std::vector<std::string> RecordingSurface::traceLines() const {
    std::vector<std::string> lines;
    lines.reserve(ops_.size());
    for (const RecordedOp& op : ops_) lines.push_back(TraceLine(op));
    return lines;
}

void RecordingSurface::finishTrace() {
    endYieldRun();
}

void RecordingSurface::setScreenSize(float widthTwips, float heightTwips) {
    screen_ = {widthTwips, heightTwips};
}

void RecordingSurface::load(FormId form) {
    record({.kind = Kind::Load, .form = form});
    events().Load(form);
}

void RecordingSurface::unload(FormId form) {
    record({.kind = Kind::Unload, .form = form});
    std::int16_t cancel = 0;
    events().Unload(form, cancel);
}

void RecordingSurface::refresh(FormId form) {
    record({.kind = Kind::Refresh, .form = form});
}

void RecordingSurface::setForeColor(std::int32_t colour) {
    record({.kind = Kind::Fore, .value = colour});
}

void RecordingSurface::setFontSize(float points) {
    record({.kind = Kind::Font, .size = points});
}

void RecordingSurface::line(float x1, float y1, float x2, float y2) {
    record({.kind = Kind::Line, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2});
}

void RecordingSurface::line(float x1, float y1, float x2, float y2, std::int32_t colour) {
    record({.kind = Kind::LineC, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .value = colour});
}

void RecordingSurface::circle(float x, float y, float radius, std::int32_t colour) {
    record({.kind = Kind::Circle, .x1 = x, .y1 = y, .size = radius, .value = colour});
}

void RecordingSurface::print(const std::string& text, std::int32_t number) {
    record({.kind = Kind::Print, .value = number, .text = text});
}

void RecordingSurface::yield() {
    ++yieldCount_;
    ++yieldRun_;
    if (config_.keepOps) {
        // The first yield of a run appends the op; later ones only raise its count, which works
        // because record resets yieldRun_ after any other op. Three yields, then a line, give
        // "yield 3", then "line ...".
        if (yieldRun_ == 1) ops_.push_back({.kind = Kind::Yield});
        ops_.back().value = yieldRun_;
    }
    // Dispatch comes after the count is raised, so anything a handler records closes this run and
    // follows it in the trace.
    const auto [first, last] = scheduled_.equal_range(yieldCount_);
    for (auto it = first; it != last; ++it) dispatch(it->second);
}

float RecordingSurface::rnd() {
    // Every call counts: with two scripted draws, the third call on comes from the generator, and
    // drawCount_ counts those too.
    const auto index = static_cast<std::size_t>(drawCount_++);
    return index < config_.draws.size() ? config_.draws[index] : generator_.next();
}

void RecordingSurface::messageBox(const std::string& text) {
    record({.kind = Kind::MessageBox, .text = text});
}

void RecordingSurface::endProcess() {
    record({.kind = Kind::End});
    // Set before throwing so processEnded() reads true once the caller has caught ProcessEnded.
    processEnded_ = true;
    throw ProcessEnded{};
}

void RecordingSurface::record(RecordedOp op) {
    // Closing the pending yield run first keeps the streamed lines in call order.
    endYieldRun();
    if (config_.traceLineSink) config_.traceLineSink(TraceLine(op));
    if (config_.keepOps) ops_.push_back(std::move(op));
}

void RecordingSurface::endYieldRun() {
    if (yieldRun_ > 0 && config_.traceLineSink)
        config_.traceLineSink(TraceLine({.kind = Kind::Yield, .value = yieldRun_}));
    yieldRun_ = 0;
}

void RecordingSurface::dispatch(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::Click:
            events().Click(event.object);
            break;
        case InputEvent::Kind::KeyDown:
            events().KeyDown(event.form, event.keyCode, event.shift);
            break;
        case InputEvent::Kind::MouseMove:
            events().MouseMove(event.form, event.button, event.shift, event.x, event.y);
            break;
        case InputEvent::Kind::Close:
            unload(event.form);
            break;
    }
}

SurfaceEvents& RecordingSurface::events() {
    if (!events_) throw std::logic_error("RecordingSurface: no program attached");
    return *events_;
}

int RecordingSurface::RecordingUser32::ShowCursor(int bShow) {
    owner.record({.kind = Kind::ShowCursor, .value = bShow});
    return state.ShowCursor(bShow);
}

int RecordingSurface::RecordingUser32::SystemParametersInfoA(std::uint32_t uiAction,
                                                             std::uint32_t uiParam, void* pvParam,
                                                             std::uint32_t fWinIni) {
    // uiParam is taken as signed 32-bit, so 0xFFFFFFFF traces as -1.
    owner.record(
        {.kind = Kind::Spi, .value = uiAction, .param = static_cast<std::int32_t>(uiParam)});
    return state.SystemParametersInfoA(uiAction, uiParam, pvParam, fWinIni);
}

}  // namespace kiv
