#include "app/screens/RuntimeLayout.h"

#include "app/screens/ImageFromColor.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationItem.h"

namespace {

const ui::Color brandOrange = ui::Color::colorWithRed(255 / 255.0, 122 / 255.0, 31 / 255.0, 0.8);

constexpr double statusBarHeight = 20;
constexpr double barHeight = 44;
constexpr double phoneBottomMargin = 36;

ui::Rect navigationBarFrame(double width)
{
    return {0, statusBarHeight, width, barHeight};
}

}  // namespace

std::shared_ptr<ui::View> RuntimeLayout::makeStatusStrip(double width)
{
    auto strip = std::make_shared<ui::View>(ui::Rect{0, 0, width, statusBarHeight});
    strip->setBackgroundColor(brandOrange);
    return strip;
}

std::shared_ptr<ui::NavigationBar> RuntimeLayout::makeNavigationBar(double width, const std::string& title)
{
    auto bar = std::make_shared<ui::NavigationBar>(navigationBarFrame(width));
    // An empty shadow image: no hairline under the bar.
    bar->setShadowImage(std::make_shared<ui::Image>());
    bar->setBackgroundImage(createImageFromColor(brandOrange), ui::BarMetrics::Default);
    bar->setItems({std::make_shared<ui::NavigationItem>(title)});
    return bar;
}

RuntimeLayout::Countdown RuntimeLayout::makeCountdown()
{
    Countdown countdown;
    countdown.view = std::make_shared<ui::View>(ui::Rect{0, 40, 61, 44});
    countdown.view->setBackgroundColor(ui::Color::clearColor());
    countdown.spinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::WhiteLarge);
    countdown.spinner->setCenter({26, 0});
    countdown.spinner->setAlpha(0);
    countdown.spinner->startAnimating();
    countdown.label = std::make_shared<ui::Label>(ui::Rect{21, -21, 40, 44});
    countdown.label->setFont(ui::Font::fontWithName("Avenir-Black", 14));
    countdown.label->setTextColor(ui::Color::whiteColor());
    countdown.label->setBackgroundColor(ui::Color::clearColor());
    countdown.label->setText("5");
    countdown.view->addSubview(countdown.label);
    countdown.view->addSubview(countdown.spinner);
    return countdown;
}

ui::Rect RuntimeLayout::phoneTable(ui::Size view, std::optional<double> bannerTop)
{
    const ui::Rect bar = navigationBarFrame(view.width);
    const double barBottom = bar.y + bar.height;
    const double height = bannerTop ? (view.height - barBottom) - (view.height - *bannerTop)
                                    : view.height - barBottom - phoneBottomMargin;
    return {0, bar.y + barHeight, view.width, height};
}

ui::Rect RuntimeLayout::tabletView(bool portrait)
{
    return portrait ? ui::Rect{0, 0, 768, 1024} : ui::Rect{0, 0, 1024, 768};
}

ui::Rect RuntimeLayout::tabletTable(bool portrait)
{
    const double viewHeight = tabletView(portrait).height;
    // From under the bar's band (88) to 16 points above the bottom of the view.
    return {portrait ? 390.0 : 518.0, 88, 320, viewHeight - barHeight + statusBarHeight - 80};
}
