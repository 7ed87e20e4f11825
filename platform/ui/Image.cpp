/*
 * Builds images either from a PNG file on disk or from a raster of pixels. imageNamed turns a
 * bundle name into a resource path, preferring the @2x file at scale 2, and passes it to
 * imageWithContentsOfFile. That reads only the width and height from the header through
 * readPngSize and keeps the path, so file images hold no pixels. Raster images come from the
 * constructor, which clamps sizes and scale and fits the pixel list to width × height.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

#include "platform/foundation/Bundle.h"

namespace ui {

namespace {

// Width and height from a PNG's header chunk (big-endian, bytes 16 to 23).
bool readPngSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> header{};
    // A file that cannot be opened, or that is shorter than 24 bytes, fails here.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return false;
    static constexpr std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature.begin(), signature.end(), header.begin())) return false;
    // Bytes 12 to 15 hold the first chunk's type. Its length, in bytes 8 to 11, is not checked.
    if (std::string(header.begin() + 12, header.begin() + 16) != "IHDR") return false;
    auto word = [&](int at) {
        // Each byte is widened before shifting, so the top byte cannot shift into a signed int.
        // For example, bytes 00 00 01 F4 give 500.
        return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
               (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]};
    };
    std::uint32_t w = word(16), h = word(20);
    // The format allows up to 2^31 - 1; anything near that is no image of ours.
    if (w == 0 || h == 0 || w > 65535 || h > 65535) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

Image::Image(int pixelWidth, int pixelHeight, std::vector<Color> pixels, double scale)
    : pixelWidth_(pixelWidth > 0 ? pixelWidth : 0),
      pixelHeight_(pixelHeight > 0 ? pixelHeight : 0),
      scale_(scale > 0 ? scale : 1),
      pixels_(std::move(pixels)) {
    // A short pixel list is padded with clear pixels and a long one is cut. For example, 2 × 2
    // with three pixels gains a clear fourth. A non-positive size leaves no pixels at all.
    pixels_.resize(static_cast<std::size_t>(pixelWidth_) * pixelHeight_, Color::clearColor());
}

std::shared_ptr<Image> Image::imageWithContentsOfFile(const std::string& path, double scale) {
    int width = 0, height = 0;
    if (!readPngSize(path, width, height)) return nullptr;
    auto image = std::make_shared<Image>();
    image->path_ = path;
    image->pixelWidth_ = width;
    image->pixelHeight_ = height;
    image->scale_ = scale > 0 ? scale : 1;
    return image;
}

std::shared_ptr<Image> Image::imageNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    const auto& bundle = foundation::Bundle::main();
    std::string base = name;
    // "icon.png" becomes "icon". A name that is just ".png" is left whole.
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ".png") == 0) base.resize(base.size() - 4);
    std::shared_ptr<Image> image;
    if (auto path = bundle.pathForResource(base + "@2x", "png"); !path.empty()) {
        // If the @2x file exists but is not a readable PNG, image stays null and the 1x file is
        // tried next.
        image = imageWithContentsOfFile(path, 2);
    }
    if (!image) {
        if (auto path = bundle.pathForResource(base, "png"); !path.empty()) image = imageWithContentsOfFile(path, 1);
    }
    // The name is kept without ".png" or "@2x".
    if (image) image->name_ = base;
    return image;
}

// For example, 200 × 100 pixels at scale 2 give 100 × 50 points.
Size Image::size() const { return {pixelWidth_ / scale_, pixelHeight_ / scale_}; }

Color Image::pixelAt(int x, int y) const {
    // File images have no pixels, so every read on them returns clear.
    if (x < 0 || y < 0 || x >= pixelWidth_ || y >= pixelHeight_ || pixels_.empty()) return Color::clearColor();
    return pixels_[static_cast<std::size_t>(y) * pixelWidth_ + x];
}

}  // namespace ui
