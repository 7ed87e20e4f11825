#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace ui {

// A bitmap to paint into and take an image from, like the platform's image contexts. Size in
// points; scale pixels per point (0: the screen's). Starts clear, or black when opaque.
class ImageContext {
public:
    explicit ImageContext(Size size, bool opaque = false, double scale = 1);

    void setFillColor(Color color) { fill_ = color; }
    // Paints over what is there (source over); pixels whose centre lies in the rectangle are
    // painted.
    void fillRect(Rect rect);
    std::shared_ptr<Image> image() const;

private:
    int width_;
    int height_;
    double scale_;
    Color fill_ = Color::blackColor();
    std::vector<Color> pixels_;
};

}  // namespace ui
