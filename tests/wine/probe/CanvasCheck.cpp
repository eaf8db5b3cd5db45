// kiv-canvas-check.exe DPI STEPS: draws random lines, rings and text on the saver's canvas at
// DPI and, after each, presents what changed to a second bitmap, as a yield does to the window.
// The two must then be identical: a pixel the canvas changed but did not count as changed would
// never reach the screen. Prints "identical" and exits with 0, or names the first difference
// and exits with 1.

#include "ports/win32/WinApi.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/Surface.h"
#include "ports/win32/Canvas.h"

namespace {

using kiv::win32::Canvas;
using kiv::win32::DpiScale;

constexpr int kLogicalWidth = 320, kLogicalHeight = 240;

// A bitmap and the memory DC it is selected into.
class Bitmap {
  public:
    Bitmap(int width, int height) : width_(width), height_(height) {
        HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
        original_ = SelectObject(dc_, bitmap_);
        PatBlt(dc_, 0, 0, width, height, WHITENESS);  // nothing the canvas draws is white
    }
    ~Bitmap() {
        SelectObject(dc_, original_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    HDC dc() const { return dc_; }

    std::vector<DWORD> pixels() const {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;  // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        std::vector<DWORD> pixels(static_cast<std::size_t>(width_) * height_);
        SelectObject(dc_, original_);  // GetDIBits wants the bitmap out of any DC
        GetDIBits(dc_, bitmap_, 0, height_, pixels.data(), &info, DIB_RGB_COLORS);
        SelectObject(dc_, bitmap_);
        return pixels;
    }

  private:
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ original_;
};

class RandomDrawing {
  public:
    void drawOn(Canvas& canvas) {
        const COLORREF colour = kiv::RGB(pick(0, 254), pick(0, 254), pick(0, 254));
        switch (pick(0, 9)) {
            case 0:
                canvas.circle(x(), y(), static_cast<float>(pick(3, 40)), colour);
                break;
            case 1:
                canvas.setForeColor(static_cast<std::int32_t>(colour));
                canvas.line(x(), y(), x(), y());  // the text starts where a line ends
                canvas.print(L"N= " + std::to_wstring(pick(4, 49)));
                break;
            default:
                canvas.line(x(), y(), x(), y(), colour);
        }
    }

  private:
    int pick(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
    // Anywhere between pixels, and past the edges, as after a change of monitor.
    float x() { return std::uniform_real_distribution<float>(-40, kLogicalWidth + 40)(random_); }
    float y() { return std::uniform_real_distribution<float>(-40, kLogicalHeight + 40)(random_); }

    std::mt19937 random_{20261212};
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    const DpiScale scale(_wtoi(argv[1]));
    const int steps = _wtoi(argv[2]);
    const int width = scale.toDevice(kLogicalWidth), height = scale.toDevice(kLogicalHeight);
    Canvas canvas(width, height, scale);
    Bitmap screen(width, height), picture(width, height);
    canvas.presentDirty(screen.dc());
    RandomDrawing drawing;
    for (int step = 0; step < steps; ++step) {
        drawing.drawOn(canvas);
        canvas.presentDirty(screen.dc());
        canvas.copyTo(picture.dc(), RECT{0, 0, width, height});
        const std::vector<DWORD> shown = screen.pixels(), drawn = picture.pixels();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i] != drawn[i]) {
                std::printf("step %d: pixel (%d, %d) is %06lx on screen but %06lx drawn\n", step,
                            static_cast<int>(i % width), static_cast<int>(i / width),
                            shown[i] & 0xFFFFFF, drawn[i] & 0xFFFFFF);
                return 1;
            }
        }
    }
    std::printf("identical\n");
    return 0;
}
