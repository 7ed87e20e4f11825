#pragma once

#include <optional>

#include "platform/ui/View.h"

namespace ui {

enum class ActivityIndicatorViewStyle { WhiteLarge = 0, White = 1, Gray = 2 };

// The spinner. While it animates it turns on the main run loop's clock; when
// it stops and hidesWhenStopped is set (the default) it hides, and starting shows it again.
class ActivityIndicatorView : public View {
public:
    // 37 x 37 points for the large style, 20 x 20 otherwise, at the origin.
    explicit ActivityIndicatorView(ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);

    std::string className() const override { return "ActivityIndicatorView"; }
    // Twelve spokes in the colour, fading behind a leading spoke that goes round once a second on
    // the main run loop's clock while the spinner animates.
    void draw(GraphicsContext& context) const override;
    void describe(foundation::Value::Dictionary& entries) const override;

    ActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }
    // Keeps the centre and takes the style's size.
    void setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style);
    // The spinner's colour: white for the white styles, grey otherwise, unless set.
    Color color() const;
    void setColor(std::optional<Color> color);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);
    // While it animates: until its leading spoke moves on.
    std::optional<double> secondsUntilLookChanges() const override;

    Size sizeThatFits(Size) const override;

private:
    ActivityIndicatorViewStyle style_;
    std::optional<Color> color_;
    bool animating_ = false;
    bool hidesWhenStopped_ = true;
};

}  // namespace ui
