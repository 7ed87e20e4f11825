#include "platform/ui/ActivityIndicatorView.h"

namespace ui {

namespace {

int animating = 0;

}  // namespace

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style) : style_(style) {
    Size size = sizeThatFits({});
    setFrame({0, 0, size.width, size.height});
    // Stopped and hiding when stopped: hidden until started, as on the platform.
    setHidden(true);
}

ActivityIndicatorView::~ActivityIndicatorView() {
    if (animating_) --animating;
}

Size ActivityIndicatorView::sizeThatFits(Size) const {
    return style_ == ActivityIndicatorViewStyle::WhiteLarge ? Size{37, 37} : Size{20, 20};
}

void ActivityIndicatorView::setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style) {
    style_ = style;
    Point c = center();
    Size size = sizeThatFits({});
    setFrame({c.x - size.width / 2, c.y - size.height / 2, size.width, size.height});
}

Color ActivityIndicatorView::color() const {
    if (color_) return *color_;
    return style_ == ActivityIndicatorViewStyle::Gray ? Color::grayColor() : Color::whiteColor();
}

void ActivityIndicatorView::setColor(std::optional<Color> color) {
    color_ = color;
    setNeedsDisplay();
}

void ActivityIndicatorView::startAnimating() {
    if (!animating_) ++animating;
    animating_ = true;
    setHidden(false);
    setNeedsDisplay();
}

void ActivityIndicatorView::stopAnimating() {
    if (animating_) --animating;
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
    setNeedsDisplay();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    if (!animating_) setHidden(hides);
}

int ActivityIndicatorView::animatingCount() { return animating; }

}  // namespace ui
