#pragma once

#include <algorithm>
#include <cmath>

namespace kiv {

// What the window-system canvases draw alike, in logical pixels as double: wide enough for
// every backend's coordinates, so that none narrows its own to ask.

// A zero-length line only moves the drawing position: that is how the title is placed, and it
// leaves no stray pixel.
constexpr bool OnlyMovesThePosition(double x1, double y1, double x2, double y2) {
    return x1 == x2 && y1 == y2;
}

// A long line is marked dirty as the boxes of pieces this long in logical pixels, along its
// longer axis: its own bounding box would be mostly pixels it never touches, all copied and
// presented for nothing.
inline constexpr double kDirtyPieceLength = 16;

// How many pieces of `pieceLength` cover a line whose longer axis spans `length`: at least one.
inline long DirtyPieceCount(double length, double pieceLength) {
    return std::max(1L, static_cast<long>(std::ceil(length / pieceLength)));
}

}  // namespace kiv
