#pragma once

#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/View.h"

namespace ui {

// One or more lines of text. Labels take no touches and have a clear background unless set.
// Fitting (shrinking the font down to the minimum to fit the width) is done by the drawing layer
// from the values kept here.
class Label : public View {
public:
    Label() : Label(Rect{}) {}
    explicit Label(Rect frame);

    std::string className() const override { return "Label"; }
    void draw(GraphicsContext& context) const override;
    void describe(foundation::Value::Dictionary& entries) const override;

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    Color textColor() const { return textColor_; }
    void setTextColor(Color color);
    TextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(TextAlignment alignment);
    // 0 means as many lines as needed.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);

    bool adjustsFontSizeToFitWidth() const { return adjustsFontSizeToFitWidth_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    // The smallest scale of the font's size that fitting may use (0: the platform's own floor).
    double minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(double factor);
    // The older form of the same limit, in points (0: none).
    double minimumFontSize() const { return minimumFontSize_; }
    void setMinimumFontSize(double points);

    // The smallest size fitting may set the text in, in points.
    double fittingFloor() const;

private:
    std::string text_;
    Font font_ = Font::systemFontOfSize(17);
    Color textColor_ = Color::blackColor();
    TextAlignment textAlignment_ = TextAlignment::Left;
    int numberOfLines_ = 1;
    bool adjustsFontSizeToFitWidth_ = false;
    double minimumScaleFactor_ = 0;
    double minimumFontSize_ = 0;
};

}  // namespace ui
