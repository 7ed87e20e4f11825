/*
 * Builds the header cell's two centred, single-line labels and places them by one of three
 * layouts: full screen width at x 0 on phones, and fixed tablet frames for portrait or landscape.
 * On a tablet the cell first lays out from the global orientation that the list controller set. It
 * then lays out again on each device orientation change, through a subscription held in a member.
 */
#include "settings/amporaCustomCell.h"

#include <cmath>

#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "settings/PaneGlobals.h"

namespace {

// Frames of the two labels, in points, by layout: (x, y, width, 60) with y -15 and 20.
constexpr double titleY = -15;
constexpr double creditY = 20;
constexpr double labelHeight = 60;
constexpr double tabletPortraitX = -26;
constexpr double tabletPortraitWidth = 400;
constexpr double tabletLandscapeX = -25;
constexpr double tabletLandscapeWidth = 640;

std::shared_ptr<ui::Label> makeLabel(const std::string& text, const ui::Font& font, ui::Color color) {
    auto label = std::make_shared<ui::Label>();
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setNumberOfLines(1);
    label->setBackgroundColor(ui::Color::clearColor());
    return label;
}

}  // namespace

amporaCustomCell::amporaCustomCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, "Cell") {}

// The specifier is not read, so every header cell comes out the same.
std::shared_ptr<amporaCustomCell> amporaCustomCell::initWithSpecifier(const std::shared_ptr<prefs::Specifier>&) {
    auto cell = std::make_shared<amporaCustomCell>();
    cell->setUp();
    return cell;
}

void amporaCustomCell::setUp() {
    label_ = makeLabel("Ampora", ui::Font::fontWithName("HelveticaNeue-UltraLight", 44), ui::Color::blackColor());
    underLabel_ =
        makeLabel(creditLine, ui::Font::fontWithName("HelveticaNeue-Light", 14), ui::Color::colorWithWhite(0.5));
    if (deviceStringIsTablet()) {
        // The callback captures this; keeping the subscription in a member ties it to the cell's
        // lifetime.
        orientationChanges_ = foundation::NotificationCenter::defaultCenter().subscribe(
            this, ui::DeviceOrientationDidChangeNotification, nullptr,
            [this](const foundation::Notification& notification) { orientationChanged(notification); });
        // The first layout uses the controller's interface orientation, because the device
        // orientation may not have been reported yet.
        layoutForTabletOrientation(orientation);
    } else {
        // std::trunc drops fractional points, so a width of 320.5 gives 320.
        setLabelFrames(0, std::trunc(ui::Screen::mainScreen().bounds().width));
    }
    // A clear background lets the table's own background show behind the labels.
    setBackgroundColor(ui::Color::clearColor());
    addSubview(label_);
    addSubview(underLabel_);
}

void amporaCustomCell::orientationChanged(const foundation::Notification&) {
    layoutForTabletOrientation(static_cast<long>(ui::Device::currentDevice().orientation()));
}

void amporaCustomCell::layoutForTabletOrientation(long orientationNumber) {
    if (isPortraitOrientation(orientationNumber))
        setLabelFrames(tabletPortraitX, tabletPortraitWidth);
    else
        setLabelFrames(tabletLandscapeX, tabletLandscapeWidth);
}

void amporaCustomCell::setLabelFrames(double x, double width) {
    // Both labels share x and width, so their centred texts line up. The title spans -15 to 45 and
    // the credit spans 20 to 80, so the two overlap by 25 points.
    label_->setFrame({x, titleY, width, labelHeight});
    underLabel_->setFrame({x, creditY, width, labelHeight});
}
