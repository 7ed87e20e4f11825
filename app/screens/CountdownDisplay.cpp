/*
 * Draws the refresh countdown. make() builds the holder, label and spinner, tick() runs on each
 * battery tick, and appear() and disappear() follow the screen's visibility. Label texts from
 * ticks are posted to the main run loop together with the current disappearance count and a weak
 * reference. A text is therefore dropped if the display has been freed or the screen has left view
 * in between.
 */
#include "app/screens/CountdownDisplay.h"

#include <utility>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

void CountdownDisplay::make() {
    view_ = std::make_shared<ui::View>(ui::Rect{0, 40, 61, 44});
    view_->setBackgroundColor(ui::Color::clearColor());
    spinner_ = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::WhiteLarge);
    spinner_->setCenter({26, 0});
    spinner_->setAlpha(0);
    spinner_->startAnimating();
    label_ = std::make_shared<ui::Label>(ui::Rect{21, -21, 40, 44});
    label_->setFont(ui::Font::fontWithName("Avenir-Black", 14));
    label_->setTextColor(ui::Color::whiteColor());
    label_->setBackgroundColor(ui::Color::clearColor());
    label_->setText("5");
    view_->addSubview(label_);
    view_->addSubview(spinner_);
}

void CountdownDisplay::tick(std::int64_t count) {
    if (count == 2) fadeInSpinner();
    // The model resets its count to 20 right after a refresh, so the spinner hides once a reading
    // has been taken.
    if (count == 20) spinner_->setAlpha(0);
    queueText(std::to_string(count));
}

void CountdownDisplay::fadeInSpinner() {
    spinner_->startAnimating();
    ui::View::beginAnimations("animateActivityIndicator");
    ui::View::setAnimationCurve(ui::AnimationCurve::Linear);
    ui::View::setAnimationDuration(1.0);
    spinner_->setAlpha(1);
    ui::View::commitAnimations();
}

void CountdownDisplay::queueText(std::string text) {
    const auto show = [text = std::move(text), queuedAt = disappearances_](CountdownDisplay& display) {
        if (display.disappearances_ == queuedAt) display.label_->setText(text);
    };
    foundation::postToMain(weak_from_this(), show);
}

void CountdownDisplay::appear(std::int64_t count) {
    label_->setText(std::to_string(count));
    if (count <= 2 && spinner_->alpha() == 0) spinner_->setAlpha(1);
}

void CountdownDisplay::disappear() {
    // Bumping the counter makes every text queued before now stale.
    ++disappearances_;
    label_->setText("");
    spinner_->setAlpha(0);
}
