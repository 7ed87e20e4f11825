#include "platform/ui/Color.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Not-a-number components read as 0.
double clampUnit(double v) {
    if (std::isnan(v)) return 0;
    return std::clamp(v, 0.0, 1.0);
}

}  // namespace

Color Color::colorWithRed(double red, double green, double blue, double alpha) {
    return {clampUnit(red), clampUnit(green), clampUnit(blue), clampUnit(alpha)};
}

Color Color::colorWithWhite(double white, double alpha) {
    double w = clampUnit(white);
    return {w, w, w, clampUnit(alpha)};
}

Color Color::colorWithHue(double hue, double saturation, double brightness, double alpha) {
    // A hue outside 0..1 is clamped, not wrapped: below 0 (a gauge under its minimum) it gives the
    // red of hue 0, above 1 the red of hue 1; a hue that is not a number reads as 0.
    double h = clampUnit(hue), s = clampUnit(saturation), v = clampUnit(brightness);
    // Six sectors of 60 degrees; hue 1 is the same red as hue 0.
    double sector = h * 6;
    if (sector >= 6) sector = 0;
    int i = static_cast<int>(std::floor(sector));
    double f = sector - i;
    double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return colorWithRed(v, t, p, alpha);
        case 1:
            return colorWithRed(q, v, p, alpha);
        case 2:
            return colorWithRed(p, v, t, alpha);
        case 3:
            return colorWithRed(p, q, v, alpha);
        case 4:
            return colorWithRed(t, p, v, alpha);
        default:
            return colorWithRed(v, p, q, alpha);
    }
}

Color Color::colorWithAlphaComponent(double alpha) const { return {red_, green_, blue_, clampUnit(alpha)}; }

void Color::getHue(double& hue, double& saturation, double& brightness) const {
    double maxC = std::max({red_, green_, blue_}), minC = std::min({red_, green_, blue_});
    double delta = maxC - minC;
    brightness = maxC;
    saturation = maxC > 0 ? delta / maxC : 0;
    if (delta == 0) {
        hue = 0;
        return;
    }
    double h;
    if (maxC == red_)
        h = std::fmod((green_ - blue_) / delta + 6, 6);
    else if (maxC == green_)
        h = (blue_ - red_) / delta + 2;
    else
        h = (red_ - green_) / delta + 4;
    hue = h / 6;
}

}  // namespace ui
