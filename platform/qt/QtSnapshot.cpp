// The window drawn into memory and into PNG files, on Qt's raster engine.
#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <iostream>

#include "platform/foundation/FileManager.h"
#include "platform/qt/QtGraphicsContext.h"
#include "platform/qt/QtGuiSetup.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

// A null image when Qt cannot draw here.
QImage renderQImage(Window& window, double scale) {
    if (!QtGuiSetup::ensureGuiApplication()) {
        std::cerr << "Ampora: cannot draw without a GUI application\n";
        return {};
    }
    if (!(scale > 0) || !std::isfinite(scale)) scale = 2;
    window.layoutIfNeeded();
    Rect bounds = window.bounds();
    QImage image(static_cast<int>(std::ceil(bounds.width * scale)), static_cast<int>(std::ceil(bounds.height * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.scale(scale, scale);
    QtGraphicsContext context(painter);
    ViewRenderer::renderWindow(window, context);
    return image;
}

}  // namespace

RenderedImage renderToImage(Window& window, double scale) {
    QImage image = renderQImage(window, scale);
    RenderedImage result;
    if (image.isNull()) return result;
    result.width = image.width();
    result.height = image.height();
    result.pixels.reserve(static_cast<std::size_t>(result.width) * static_cast<std::size_t>(result.height));
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        result.pixels.insert(result.pixels.end(), row, row + image.width());
    }
    return result;
}

bool renderToPng(Window& window, const std::string& path, double scale) {
    QImage image = renderQImage(window, scale);
    if (image.isNull()) return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return false;
    return foundation::FileManager::defaultManager().writeAtomically(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace ui
