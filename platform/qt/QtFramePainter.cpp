/*
 * Paints a window into a Qt paint device. It scales points to pixels and can restrict painting to
 * a dirty region. pixelRegion turns that region into device pixels, and paint clips to it before
 * drawing.
 */
#include "platform/qt/QtFramePainter.h"

#include <QPainter>

#include <cmath>

#include "platform/qt/QtGraphicsContext.h"
#include "platform/ui/DirtyRegion.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"

namespace ui {

QRegion QtFramePainter::pixelRegion(const DirtyRegion& region, double scale) {
    QRegion pixels;
    for (const Rect& rect : region.rects()) {
        // At scale 2, a rect from x 10.3 to 15.3 becomes pixels 20 to 31: floor and ceil widen it
        // rather than cut a partial pixel.
        int left = static_cast<int>(std::floor(rect.minX() * scale));
        int top = static_cast<int>(std::floor(rect.minY() * scale));
        int right = static_cast<int>(std::ceil(rect.maxX() * scale));
        int bottom = static_cast<int>(std::ceil(rect.maxY() * scale));
        pixels += QRect(left, top, right - left, bottom - top);
    }
    return pixels;
}

void QtFramePainter::paint(const Window* window, QPaintDevice& device, double scale, const DirtyRegion* region) {
    QPainter painter(&device);
    // The clip comes before the fill, so the black only replaces pixels inside the dirty region.
    if (region) painter.setClipRegion(pixelRegion(*region, scale));
    painter.fillRect(QRect(0, 0, device.width(), device.height()), Qt::black);
    if (!window) return;
    // Scaling follows the fill, which is given in device pixels.
    painter.scale(scale, scale);
    QtGraphicsContext context(painter);
    ViewRenderer::renderWindow(*window, context, region);
}

}  // namespace ui
