/*
 * Tests the appearance proxies of navigation bars and bar button items, and how a navigation
 * item's custom right view is laid out and tapped. A bar takes the proxy's values when it is
 * constructed, so only bars built after the proxy is set pick them up. Button-item title
 * attributes set for the normal state also answer for other states.
 */
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/UiFixture.h"

using namespace ui;

namespace {

class BarAppearanceTest : public UiTest {};

// Builds the attribute set the proxy test expects back: a named 20-point font, white text and a
// shadow with a clear colour.
TextAttributes titleAttributes() {
    Shadow noShadow;
    noShadow.shadowColor = Color::clearColor();
    return {Font::fontWithName("Avenir-Black", 20), Color::whiteColor(), noShadow};
}

}  // namespace

TEST_F(BarAppearanceTest, barsMadeAfterTheProxyIsSetTakeItsTitleAttributes) {
    // Made before the proxy is set, so it must keep default attributes.
    NavigationBar before;
    NavigationBar::appearance().setTitleTextAttributes(titleAttributes());
    NavigationBar::appearance().tintColor = Color::whiteColor();
    NavigationBar after(Rect{0, 20, 375, 44});
    EXPECT_EQ(before.titleTextAttributes(), TextAttributes{});
    EXPECT_EQ(after.titleTextAttributes(), titleAttributes());
    EXPECT_EQ(after.tintColor(), Color::whiteColor());
    EXPECT_EQ(after.titleTextAttributes().font->fontName(), "Avenir-Black");
}

TEST_F(BarAppearanceTest, barButtonItemsTakeTheProxyForTheNormalStateAndFallBackToIt) {
    TextAttributes item{Font::fontWithName("Avenir-Black", 14), Color::whiteColor(), std::nullopt};
    BarButtonItem::appearance().setTitleTextAttributes(item, ControlState::Normal);
    auto made = BarButtonItem::initWithTitle("Done", BarButtonItemStyle::Done, nullptr);
    EXPECT_EQ(made->titleTextAttributes(ControlState::Normal), item);
    // Nothing was set for the highlighted state, so it falls back to the normal-state value.
    EXPECT_EQ(made->titleTextAttributes(ControlState::Highlighted), item);
    EXPECT_FALSE(made->titleTextAttributes(ControlState::Normal).shadow.has_value());
}

TEST_F(BarAppearanceTest, theTopItemsCustomViewSitsAtTheBarsRightEndAndTakesTaps) {
    auto window = std::make_shared<Window>(Rect{0, 0, 375, 667});
    auto bar = std::make_shared<NavigationBar>(Rect{0, 20, 375, 44});
    window->addSubview(bar);
    window->makeKeyAndVisible();

    auto info = Button::buttonWithType(ButtonType::InfoLight);
    info->setTintColor(Color::whiteColor());
    int taps = 0;
    info->addTarget([&] { ++taps; }, ControlEvent::TouchUpInside);
    auto item = std::make_shared<NavigationItem>("Ampora");
    item->setRightBarButtonItem(BarButtonItem::initWithCustomView(info));
    bar->setItems({item});

    EXPECT_EQ(bar->topItem()->title(), "Ampora");
    // A 22 by 22 view is centred vertically in the 44-point bar, since (44 - 22) / 2 = 11. Its
    // right edge is at 359, 16 points in from the bar's 375-point width.
    EXPECT_EQ(info->frame(), (Rect{337, 11, 22, 22}));
    // The bar sits at y 20 in the window, so window point (348, 42) is (348, 22) in the bar,
    // inside the button's span from 337 to 359.
    EXPECT_TRUE(window->sendTap({348, 42}));
    EXPECT_FALSE(window->sendTap({187, 42})) << "the title takes no taps";
    EXPECT_EQ(taps, 1);

    bar->setItems({});
    // Clearing the items takes the custom view out of the bar.
    EXPECT_EQ(info->superview(), nullptr);
}

TEST_F(BarAppearanceTest, backgroundAndShadowImagesAreKeptPerBar) {
    NavigationBar bar;
    auto empty = std::make_shared<Image>();
    bar.setShadowImage(empty);
    // The bar keeps the very image object it was given, and no background image is set by default.
    EXPECT_EQ(bar.shadowImage(), empty);
    EXPECT_TRUE(bar.shadowImage()->isEmpty());
    EXPECT_EQ(bar.backgroundImage(BarMetrics::Default), nullptr);
}
