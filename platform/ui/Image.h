#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace ui {

// An image: either a file (a bundle resource, drawn by the drawing layer from its path) or a
// raster made in an image context (its pixels kept here, unpremultiplied). A default-made image
// is empty: it has no size and draws nothing.
class Image {
public:
    Image() = default;
    Image(int pixelWidth, int pixelHeight, std::vector<Color> pixels, double scale = 1);

    // "<name>@2x.png", else "<name>.png", from the main bundle's resources; null when neither
    // exists. A name that ends in ".png" is looked up as given.
    static std::shared_ptr<Image> imageNamed(const std::string& name);
    // The size comes from the PNG header; null when the file is missing or no PNG.
    static std::shared_ptr<Image> imageWithContentsOfFile(const std::string& path, double scale = 1);

    // Points: pixels divided by scale.
    Size size() const;
    double scale() const { return scale_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    bool isEmpty() const { return pixelWidth_ == 0 || pixelHeight_ == 0; }

    // File images: the resource path; raster images: empty.
    const std::string& path() const { return path_; }
    const std::string& name() const { return name_; }
    // Raster images: row-major pixels; file images: empty.
    const std::vector<Color>& pixels() const { return pixels_; }
    // Clear outside the raster.
    Color pixelAt(int x, int y) const;

private:
    std::string path_;
    std::string name_;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    double scale_ = 1;
    std::vector<Color> pixels_;
};

}  // namespace ui
