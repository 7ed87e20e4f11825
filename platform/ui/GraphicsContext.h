#pragma once

#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace ui {

class Image;

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

// How drawText sets a run of text in its rectangle.
struct TextStyle {
    Font font;
    Color color = Color::blackColor();
    TextAlignment alignment = TextAlignment::Left;
    // false: one line, cut with an ellipsis where it is too wide; true: wrapped at word breaks to
    // the rectangle's width.
    bool wraps = false;
    // Above 0: one line is set in the largest size from the font's down to this one that fits
    // the width (and cut with an ellipsis if even this one does not).
    double minimumFontSize = 0;
};

// A surface to draw on, in points. The context keeps a current transform, alpha and clip; save()
// and restore() bracket changes to all three. Colours are unpremultiplied; the context's alpha
// multiplies the alpha of everything painted.
class GraphicsContext {
public:
    virtual ~GraphicsContext() = default;

    virtual void save() = 0;
    virtual void restore() = 0;
    // transform acts first, then the transform in force (it maps local points into the current
    // coordinates).
    virtual void concatTransform(const AffineTransform& transform) = 0;
    void translate(double dx, double dy) { concatTransform(AffineTransform::makeTranslation(dx, dy)); }
    virtual double alpha() const = 0;
    virtual void setAlpha(double alpha) = 0;
    // Narrows the clip to rect (current coordinates).
    virtual void clipToRect(Rect rect) = 0;
    // False when nothing drawn inside rect (current coordinates) could show through the clip, so
    // that costly drawing there can be skipped.
    virtual bool mayShow(Rect) const { return true; }

    virtual void fillRect(Rect rect, Color color) = 0;
    virtual void strokeLine(Point from, Point to, Color color, double width) = 0;
    virtual void fillRoundedRect(Rect rect, double radius, Color color) = 0;
    virtual void fillEllipse(Rect rect, Color color) = 0;
    virtual void strokeEllipse(Rect rect, Color color, double width) = 0;
    // Stretched to fill rect; an empty image draws nothing.
    virtual void drawImage(const Image& image, Rect rect) = 0;

    // The size text takes in font: on one line, or wrapped to wrapWidth when that is above 0.
    // The height is that of whole lines (ascent, descent and leading).
    virtual Size measureText(const std::string& text, const Font& font, double wrapWidth = 0) const = 0;
    // Draws text vertically centred in rect; returns the point size it was set in.
    double drawText(const std::string& text, Rect rect, const TextStyle& style);
    // The largest size from font's down to minimumFontSize at which text fits width on one line;
    // minimumFontSize when none does.
    double fittingFontSize(const std::string& text, const Font& font, double width, double minimumFontSize) const;

protected:
    // Sets text in exactly style.font (no fitting), vertically centred in rect.
    virtual void showText(const std::string& text, Rect rect, const TextStyle& style) = 0;
};

}  // namespace ui
