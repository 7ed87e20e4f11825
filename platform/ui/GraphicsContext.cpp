#include "platform/ui/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Fitting sizes are tried in these steps once the proportional guess is too wide.
constexpr double fittingStep = 0.5;

}  // namespace

double GraphicsContext::fittingFontSize(const std::string& text, const Font& font, double width,
                                        double minimumFontSize) const {
    double size = font.pointSize();
    double floor = std::min(minimumFontSize, size);
    double natural = measureText(text, font).width;
    if (natural <= width || natural <= 0) return size;
    // Text width grows almost in proportion to the size; the guess is checked and lowered in
    // small steps where kerning or hinting make it a little too wide.
    double guess = std::max(floor, size * std::max(width, 0.0) / natural);
    for (double candidate = guess; candidate > floor; candidate -= fittingStep) {
        if (measureText(text, font.fontWithSize(candidate)).width <= width) return candidate;
    }
    return floor;
}

double GraphicsContext::drawText(const std::string& text, Rect rect, const TextStyle& style) {
    // Text is set inside its rectangle, so a rectangle outside the clip shows none of it.
    if (text.empty() || !mayShow(rect)) return style.font.pointSize();
    TextStyle used = style;
    if (!style.wraps && style.minimumFontSize > 0) {
        double size = fittingFontSize(text, style.font, rect.width, style.minimumFontSize);
        used.font = style.font.fontWithSize(size);
    }
    showText(text, rect, used);
    return used.font.pointSize();
}

}  // namespace ui
