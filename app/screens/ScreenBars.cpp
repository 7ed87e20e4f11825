/*
 * Builds the status and run-time screens' two top bars from ScreenBars' frames: a plain orange
 * view for the strip, and a navigation bar whose orange comes from a stretched image rather than a
 * tint.
 */
#include "app/screens/ScreenBars.h"

#include <utility>

#include "app/screens/ImageFromColor.h"
#include "platform/ui/Image.h"

std::shared_ptr<ui::View> ScreenBars::makeStatusStrip(double width) {
    auto strip = std::make_shared<ui::View>(statusStrip(width));
    strip->setBackgroundColor(brandOrange());
    return strip;
}

std::shared_ptr<ui::NavigationBar> ScreenBars::makeNavigationBar(double width,
                                                                 std::shared_ptr<ui::NavigationItem> item) {
    auto bar = std::make_shared<ui::NavigationBar>(navigationBar(width));
    bar->setShadowImage(std::make_shared<ui::Image>());
    bar->setBackgroundImage(createImageFromColor(brandOrange()), ui::BarMetrics::Default);
    bar->setItems({std::move(item)});
    return bar;
}
