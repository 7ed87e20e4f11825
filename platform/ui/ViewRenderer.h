#pragma once

// Implemented in platform/ui/ViewRenderer.cpp (ViewRenderer) and platform/qt/QtSnapshot.cpp
// (the render* functions, on Qt's raster engine).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Color.h"

namespace ui {

class DirtyRegion;
class GraphicsContext;
class View;
class Window;

// Draws view trees through a GraphicsContext, back to front, as the platform composites them.
class ViewRenderer {
public:
    // The view (when View::isShown) and its shown subviews, with the view's superview's origin
    // at the context's origin: each view is placed by View::presentationTransformToSuperview
    // (moved to its frame, turned by its transform about its centre), faded by its alpha,
    // clipped when it clips to its bounds, drawn, and its subviews follow in stacking order.
    // Presentation values are used, so animations show where they are now.
    static void renderView(const View& view, GraphicsContext& context);
    // The window's tree, then the open alert over the window's bounds. Given a region (window
    // points), views whose bounds lie outside it are not drawn; the caller has clipped the
    // context to the region, so that the pixels outside it keep the last frame.
    static void renderWindow(const Window& window, GraphicsContext& context, const DirtyRegion* region = nullptr);
};

// A window drawn into memory: pixels row by row, each 0xAARRGGBB with the colour premultiplied
// by its alpha.
struct RenderedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    // Unpremultiplied; clear outside the image.
    Color colorAt(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return Color::clearColor();
        std::uint32_t p =
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
        double a = (p >> 24) / 255.0;
        if (a == 0) return Color::clearColor();
        auto channel = [&](int shift) { return ((p >> shift) & 0xff) / 255.0 / a; };
        return Color::colorWithRed(channel(16), channel(8), channel(0), a);
    }
};

// Lays the window out and draws it (ViewRenderer::renderWindow) at scale pixels per point over
// an opaque black screen, like the device's display. Implemented on Qt: a GUI application is
// made on first use when the program has none (offscreen unless QT_QPA_PLATFORM says otherwise).
RenderedImage renderToImage(Window& window, double scale = 2);
// The same into image, whose pixel storage is reused when its size already fits (repeated
// frames allocate nothing); false, and the image empty, when nothing can be drawn here.
bool renderInto(Window& window, RenderedImage& image, double scale = 2);
// A frame as the window's display host draws it: takes the window's frame (layout, animation
// areas, dirty region) and repaints only the dirty region over image, which holds the last frame
// at this scale; a full render when the image is empty or of another size.
bool renderFrameInto(Window& window, RenderedImage& image, double scale = 2);
// The same as a PNG file, written as FileManager::writeOutputFile writes; false when it cannot be
// written.
bool renderToPng(Window& window, const std::string& path, double scale = 2);

}  // namespace ui
