/*
 * Builds one engine stage over a RecordingSurface and a hand-filled SceneStorage, so a test can
 * run a stage function on `context()` and read back what it drew. `setPoints` and `setEdges` write
 * the counts and arrays of `storage` directly, so call them before the stage runs. `quitAtYield`
 * schedules a click on the surface; `QuitOnClick` turns it into `quitFlag = True`, the flag passed
 * to the context, which is how a test ends a stage at a chosen yield. `lines()` returns the
 * recorded trace as text.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/SceneContext.h"
#include "ports/recording/RecordingSurface.h"

namespace kiv::testing {

// One stage of the engine on the recording backend, with the point field and edge list set
// by hand.
class StageFixture {
  public:
    struct Edge {
        std::int32_t from, to;
        double length;
    };

    // `surface`, `storage`, `quitFlag` and `quitOnClick_` are all declared before `context_`, so
    // they already exist when `context_` is built from them here; moving `context_` above them
    // would hand it unbuilt members.
    explicit StageFixture(float screenWidthPx = 1024)
        : context_{surface, quitFlag, screenWidthPx, storage} {
        surface.attach(quitOnClick_);
        quitOnClick_.quitFlag = &quitFlag;
    }

    // Only the first `points.size()` slots are written; slots past the new count keep whatever an
    // earlier call left there.
    void setPoints(const std::vector<std::pair<double, double>>& points) {
        storage.PointCount = static_cast<std::int32_t>(points.size());
        for (std::size_t k = 0; k < points.size(); ++k) {
            storage.PointX[k] = points[k].first;
            storage.PointY[k] = points[k].second;
        }
    }

    void setEdges(const std::vector<Edge>& edges) {
        storage.EdgeCount = static_cast<std::int32_t>(edges.size());
        for (std::size_t k = 0; k < edges.size(); ++k) {
            storage.EdgeFrom[k] = edges[k].from;
            storage.EdgeTo[k] = edges[k].to;
            storage.EdgeLength[k] = edges[k].length;
        }
    }

    // Yields are counted from 1, so `quitAtYield(9)` makes the ninth yield the last one the stage
    // performs.
    void quitAtYield(std::int64_t yieldNumber) {
        surface.deliverAtYield(yieldNumber, InputEvent::click());
    }

    SceneContext& context() { return context_; }
    std::vector<std::string> lines() const { return surface.traceLines(); }

    RecordingSurface surface;
    SceneStorage storage;
    Truth quitFlag = False;

  private:
    // Stands in for the saver window: a click is a quit request.
    struct QuitOnClick final : SurfaceEvents {
        void Load(FormId) override {}
        void Click(ObjectId) override { *quitFlag = True; }
        void KeyDown(FormId, std::int16_t, std::int16_t) override {}
        void MouseMove(FormId, std::int16_t, std::int16_t, float, float) override {}
        void Unload(FormId, std::int16_t&) override {}
        Truth* quitFlag = nullptr;
    };

    QuitOnClick quitOnClick_;
    SceneContext context_;
};

}  // namespace kiv::testing
