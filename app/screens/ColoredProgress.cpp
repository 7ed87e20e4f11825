#include "app/screens/ColoredProgress.h"

#include <algorithm>

namespace {

// Single-precision constants, widened where they meet doubles, as the gauges are written.
constexpr float healthMinimum = 0.8f;
constexpr float chargeMinimum = 0.2f;
constexpr float saturationAndBrightness = 0.9f;

float hueDegrees(float progress, double min) {
    if (min == static_cast<double>(healthMinimum)) return (1 - progress) * -600 + 120;
    if (min == static_cast<double>(chargeMinimum)) return (1 - progress) * -150 + 120;
    return 0;
}

}  // namespace

void setColoredProgress(ui::ProgressView& bar, float progress, double min) {
    bar.setProgress(progress, false);
    bar.setTransform(ui::AffineTransform::makeScale(1, 3));
    // Capped at green; below the minimum the hue goes negative and the colour constructor
    // decides what that shows.
    const double hue = std::min(static_cast<double>(hueDegrees(progress, min)), 120.0) / 360;
    const double level = saturationAndBrightness;
    bar.setTintColor(ui::Color::colorWithHue(hue, level, level, 1));
    bar.setTrackTintColor(ui::Color::colorWithHue(hue, level, level, 0.25));
}
