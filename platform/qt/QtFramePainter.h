#pragma once

#include <QRegion>

class QPaintDevice;

namespace ui {

class DirtyRegion;
class Window;

// Paints a window's tree over the black of the device's display, whole or only its dirty region;
// shared by the desktop window and the in-memory renderer, so that what tests draw is what the
// screen shows.
class QtFramePainter {
public:
    // The region in device pixels at scale pixels per point, rounded outwards to whole pixels.
    static QRegion pixelRegion(const DirtyRegion& region, double scale);
    // Paints window (nothing but black when null) into device at scale pixels per point. With a
    // region, only pixels inside it change and only views that reach into it are drawn.
    static void paint(const Window* window, QPaintDevice& device, double scale, const DirtyRegion* region = nullptr);
};

}  // namespace ui
