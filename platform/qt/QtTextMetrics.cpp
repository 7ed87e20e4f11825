#include "platform/ui/TextMetrics.h"

#include <QImage>
#include <QPainter>

#include "platform/qt/QtGraphicsContext.h"
#include "platform/qt/QtGuiSetup.h"

namespace ui {

// Metrics depend only on the surface's resolution, and every surface drawn on here is a raster
// image of the same resolution: a one-pixel image measures as the window and snapshots draw.
Size TextMetrics::measure(const std::string& text, const Font& font, double wrapWidth) {
    if (text.empty() || !QtGuiSetup::ensureGuiApplication()) return {};
    static QImage surface(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&surface);
    return QtGraphicsContext(painter).measureText(text, font, wrapWidth);
}

}  // namespace ui
