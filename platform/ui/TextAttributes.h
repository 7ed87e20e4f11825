#pragma once

#include <optional>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace ui {

// A text shadow; the platform's default is black at one third alpha, offset (0, -3), no blur.
struct Shadow {
    Color shadowColor = Color::colorWithWhite(0, 1.0 / 3);
    Size shadowOffset{0, -3};
    double shadowBlurRadius = 0;

    bool operator==(const Shadow&) const = default;
};

// Title text attributes of bars and bar items; an absent entry leaves the platform's default.
struct TextAttributes {
    std::optional<Font> font;
    std::optional<Color> foregroundColor;
    std::optional<Shadow> shadow;

    bool operator==(const TextAttributes&) const = default;
};

}  // namespace ui
