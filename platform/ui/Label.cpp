#include "platform/ui/Label.h"

#include <algorithm>

#include "platform/ui/ViewDump.h"

namespace ui {

Label::Label(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

void Label::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    setNeedsDisplay();
}

void Label::setFont(const Font& font) {
    font_ = font;
    setNeedsDisplay();
}

void Label::setTextColor(Color color) {
    textColor_ = color;
    setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment) {
    textAlignment_ = alignment;
    setNeedsDisplay();
}

void Label::setNumberOfLines(int lines) {
    numberOfLines_ = std::max(0, lines);
    setNeedsDisplay();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts) {
    adjustsFontSizeToFitWidth_ = adjusts;
    setNeedsDisplay();
}

void Label::setMinimumScaleFactor(double factor) {
    minimumScaleFactor_ = std::clamp(factor, 0.0, 1.0);
    setNeedsDisplay();
}

void Label::setMinimumFontSize(double points) {
    minimumFontSize_ = std::max(0.0, points);
    setNeedsDisplay();
}

double Label::fittingFloor() const {
    double size = font_.pointSize();
    if (minimumScaleFactor_ > 0) return size * minimumScaleFactor_;
    if (minimumFontSize_ > 0) return std::min(minimumFontSize_, size);
    // Without a limit of its own a label stops at half its size, below which the text would no
    // longer be legible on the screen.
    return size / 2;
}

// The text is centred vertically in the bounds, as the platform sets a label's lines.
void Label::draw(GraphicsContext& context) const {
    View::draw(context);
    TextStyle style{font_, textColor_, textAlignment_, numberOfLines_ != 1,
                    adjustsFontSizeToFitWidth_ ? fittingFloor() : 0};
    context.drawText(text_, bounds(), style);
}

void Label::describe(foundation::Value::Dictionary& entries) const {
    View::describe(entries);
    entries["text"] = text_;
    entries["textColor"] = ViewDump::color(textColor_);
    entries["font"] = ViewDump::font(font_);
    entries["alignment"] = ViewDump::alignmentName(textAlignment_);
}

}  // namespace ui
