#pragma once

#include <optional>

#include "platform/ui/View.h"

namespace ui {

enum class ProgressViewStyle { Default = 0, Bar = 1 };

// A bar filled to progress (0..1). The filled part takes progressTintColor, else the view's tint;
// the rest takes trackTintColor, else the style's light grey (clear for the bar style).
class ProgressView : public View {
public:
    // The platform's bar is 2 points high; the frame starts that high at the origin.
    explicit ProgressView(ProgressViewStyle style = ProgressViewStyle::Default);

    std::string className() const override { return "ProgressView"; }
    // A bar of barThickness points, centred in the bounds whatever their height: the track over
    // the whole width, then the filled part from the left. A transform scales it about the centre.
    void draw(GraphicsContext& context) const override;
    void describe(foundation::Value::Dictionary& entries) const override;
    static constexpr double barThickness = 2;

    ProgressViewStyle progressViewStyle() const { return style_; }
    void setProgressViewStyle(ProgressViewStyle style);
    float progress() const { return progress_; }
    // Clamped into 0..1; not a number reads as 0. animated moves the fill on the drawing side
    // only, so the value reads back at once.
    void setProgress(float progress, bool animated = false);

    std::optional<Color> progressTintColor() const { return progressTintColor_; }
    void setProgressTintColor(std::optional<Color> color);
    std::optional<Color> trackTintColor() const { return trackTintColor_; }
    void setTrackTintColor(std::optional<Color> color);
    // What the drawing layer paints.
    Color effectiveProgressColor() const { return progressTintColor_.value_or(tintColor()); }
    Color effectiveTrackColor() const;

private:
    ProgressViewStyle style_;
    float progress_ = 0;
    std::optional<Color> progressTintColor_;
    std::optional<Color> trackTintColor_;
};

}  // namespace ui
