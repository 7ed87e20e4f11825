/*
 * Paints into a software bitmap. The constructor turns a size in points into whole pixels,
 * fillRect blends the current fill colour into each pixel whose centre lies in the rectangle, and
 * image copies the pixels out as a raster Image. The fill colour in force at each fillRect call is
 * the one used.
 */
#include "platform/ui/ImageContext.h"

#include <cmath>

#include "platform/ui/Screen.h"

namespace ui {

namespace {

int pixelsFor(double points, double scale) {
    double pixels = std::ceil(points * scale);
    // Partial pixels round up: 10.3 points at scale 2 give 21 pixels. Non-finite or non-positive
    // sizes give 0, and sizes are capped at 16384.
    return std::isfinite(pixels) && pixels > 0 ? static_cast<int>(std::min(pixels, 16384.0)) : 0;
}

Color sourceOver(Color src, Color dst) {
    // Blending is done on unpremultiplied colours, divided back by the result alpha.
    // Half-transparent red over opaque blue gives alpha 1 and colour (0.5, 0, 0.5).
    double a = src.alpha() + dst.alpha() * (1 - src.alpha());
    if (a <= 0) return Color::clearColor();
    auto mix = [&](double s, double d) { return (s * src.alpha() + d * dst.alpha() * (1 - src.alpha())) / a; };
    return Color::colorWithRed(mix(src.red(), dst.red()), mix(src.green(), dst.green()), mix(src.blue(), dst.blue()),
                               a);
}

}  // namespace

ImageContext::ImageContext(Size size, bool opaque, double scale)
    : scale_(scale > 0 ? scale : Screen::mainScreen().scale()) {
    width_ = pixelsFor(size.width, scale_);
    height_ = pixelsFor(size.height, scale_);
    pixels_.assign(static_cast<std::size_t>(width_) * height_, opaque ? Color::blackColor() : Color::clearColor());
}

void ImageContext::fillRect(Rect rect) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Because contains leaves out the right and bottom edges, a pixel centre on a shared
            // edge is painted by only one of two adjacent fills.
            Point centre{(x + 0.5) / scale_, (y + 0.5) / scale_};
            if (!rect.contains(centre)) continue;
            auto& pixel = pixels_[static_cast<std::size_t>(y) * width_ + x];
            pixel = sourceOver(fill_, pixel);
        }
    }
}

std::shared_ptr<Image> ImageContext::image() const { return std::make_shared<Image>(width_, height_, pixels_, scale_); }

}  // namespace ui
