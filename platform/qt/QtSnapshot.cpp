// The window drawn into memory and into PNG files, on Qt's raster engine.
#include <QBuffer>
#include <QImage>

#include <cmath>
#include <iostream>

#include "platform/foundation/FileManager.h"
#include "platform/qt/QtFramePainter.h"
#include "platform/qt/QtGuiSetup.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

bool canDraw() {
    if (QtGuiSetup::ensureGuiApplication()) return true;
    std::cerr << "Ampora: cannot draw without a GUI application\n";
    return false;
}

// Beyond any screen; a window frame this large is a fault, not a picture to make.
constexpr double largestSide = 16384;

// Empty when the window has no drawable size.
QSize pixelSize(const Window& window, double& scale) {
    if (!(scale > 0) || !std::isfinite(scale)) scale = 2;
    Rect bounds = window.bounds();
    double width = std::ceil(bounds.width * scale), height = std::ceil(bounds.height * scale);
    if (!(width >= 1 && height >= 1 && width <= largestSide && height <= largestSide)) return {};
    return {static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

namespace {

// The image's pixels as a QImage that neither owns nor copies them; null when they do not make one.
QImage wrap(RenderedImage& image) {
    return QImage(reinterpret_cast<uchar*>(image.pixels.data()), image.width, image.height, image.width * 4,
                  QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

bool renderInto(Window& window, RenderedImage& image, double scale) {
    if (!canDraw()) {
        image = {};
        return false;
    }
    window.layoutIfNeeded();
    QSize size = pixelSize(window, scale);
    if (size.isEmpty()) {
        image = {};
        return false;
    }
    image.width = size.width();
    image.height = size.height();
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    QImage target = wrap(image);
    if (target.isNull()) {
        image = {};
        return false;
    }
    QtFramePainter::paint(&window, target, scale);
    return true;
}

bool renderFrameInto(Window& window, RenderedImage& image, double scale) {
    if (!canDraw()) return false;
    Window::Frame frame = window.takeFrame();
    QSize size = pixelSize(window, scale);
    if (size.isEmpty() || size != QSize(image.width, image.height)) return renderInto(window, image, scale);
    QImage target = wrap(image);
    if (target.isNull()) return false;
    QtFramePainter::paint(&window, target, scale, &frame.region);
    return true;
}

RenderedImage renderToImage(Window& window, double scale) {
    RenderedImage image;
    renderInto(window, image, scale);
    return image;
}

bool renderToPng(Window& window, const std::string& path, double scale) {
    if (!canDraw()) return false;
    window.layoutIfNeeded();
    QSize size = pixelSize(window, scale);
    if (size.isEmpty()) return false;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return false;
    QtFramePainter::paint(&window, image, scale);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return false;
    return foundation::FileManager::defaultManager().writeOutputFile(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace ui
