#pragma once

#include <QFont>

#include "platform/ui/Font.h"

class QPaintDevice;

namespace ui {

// Maps the product's font names onto the Lato family (Debian's fonts-lato), loaded once from its
// folder: "Avenir-Heavy" is Lato Heavy, "Avenir-Medium" Lato Medium, "Avenir-Black" Lato Black,
// "HelveticaNeue-UltraLight" Lato Hairline, "HelveticaNeue-Light" Lato Light, the bold system font
// Lato Bold; other names take the weight their suffix names ("-Bold", "-Light", ...), else
// Regular. Without Lato the default sans-serif face stands in at the same weight. Needs a
// QGuiApplication.
class QtFonts {
public:
    // The font at font.pointSize() points, where one point is one logical unit of device (so a
    // painter scaled by 2 draws it at twice as many pixels).
    static QFont font(const Font& font, const QPaintDevice& device);
    // The weight (100 to 900) that stands for a font name.
    static int weightForName(const std::string& name);
    static bool hasLato();
};

}  // namespace ui
