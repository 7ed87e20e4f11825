#pragma once

// Implemented in platform/qt/QtTextMetrics.cpp.

#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace ui {

// The size of text outside drawing, for layout: the same fonts and rules as the drawing
// context's measureText, so text laid out to these sizes is drawn whole. A GUI application is
// made on first use when the program has none (offscreen unless QT_QPA_PLATFORM says otherwise).
// Main thread only, as all layout.
class TextMetrics {
public:
    // On one line, or wrapped to wrapWidth when that is above 0; the height is that of whole
    // lines. Empty text, or text that cannot be measured here, takes no room.
    static Size measure(const std::string& text, const Font& font, double wrapWidth = 0);
};

}  // namespace ui
