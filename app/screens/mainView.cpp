/*
 * Builds and drives the status screen. On load it builds the row list, the status strip, the bar,
 * the countdown and a table. On the tablet it also sizes the view for the current orientation,
 * embeds the run-time screen and, with ads on, adds a banner. While the screen is shown it follows
 * the model's two notifications: an update rebuilds the row list and reloads the table, and a time
 * update ticks the countdown. Disappearing removes every observer and tells the countdown it is
 * hidden. The table shows two gauge rows and then one row per key, with cells and explanations
 * taken from StatusRows over the shared model.
 */
#include "app/screens/mainView.h"

#include "app/LaunchGlobals.h"
#include "app/model/batteryData.h"
#include "app/screens/AdBanner.h"
#include "app/screens/ScreenBars.h"
#include "app/screens/ScreenTable.h"
#include "app/screens/StatusLayout.h"
#include "app/screens/StatusRows.h"
#include "app/screens/UniqueObserver.h"
#include "app/screens/lifeViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemVersion.h"
#include "platform/notify/Notify.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"

namespace {

// Ads count as on only while the launch-time flag is exactly zero; any other value skips both the
// banner's creation and its layout.
bool adsOn() { return adDisabledFlag == 0; }

}  // namespace

void mainView::viewDidLoad() {
    ViewController::viewDidLoad();
    // The list is built before the table exists, so the table's first data-source calls already
    // see the model's keys; with no shared model the list is empty.
    createArray();
    const double width = view()->frame().width;
    statusBarBackgroundView_ = ScreenBars::makeStatusStrip(width);
    navBar_ = ScreenBars::makeNavigationBar(width, settingsItem());
    countdown_->make();
    // Both table builders read navBar_'s frame, so the bar must be made before this call.
    createTable();
    ScreenTable::limitScrolling(*tableView(), view()->frame().height);
    view()->addSubview(statusBarBackgroundView_);
    // The screen is passed as weak references, for the table's data source and for its delegate.
    ScreenTable::configure(*tableView(), weakSelf(this), weakSelf(this));
    // The view takes the table's colour, so any area the table does not cover matches it.
    view()->setBackgroundColor(tableView()->backgroundColor());
    view()->addSubview(navBar_);
    view()->addSubview(countdownView());
    view()->addSubview(tableView());
}

// Titled "Ampora", with the settings button at its right end.
std::shared_ptr<ui::NavigationItem> mainView::settingsItem() {
    auto button = ui::Button::buttonWithType(ui::ButtonType::InfoLight);
    button->setTintColor(ui::Color::whiteColor());
    // The action holds the screen weakly and does nothing once the screen is gone.
    button->addTarget(
        [self = weakSelf(this)] {
            if (auto screen = self.lock()) screen->goToSettings();
        },
        ui::ControlEvent::TouchUpInside);
    auto item = std::make_shared<ui::NavigationItem>("Ampora");
    item->setRightBarButtonItem(ui::BarButtonItem::initWithCustomView(button));
    return item;
}

void mainView::createTable() {
    if (isTabletLayout())
        createTabletTable();
    else
        createPhoneTable();
}

void mainView::createPhoneTable() {
    setTableView(ScreenTable::makePhoneTable(view()->frame().size(), navBar_->frame()));
}

void mainView::createTabletTable() {
    const bool portrait = ui::isPortrait(interfaceOrientation());
    // The view is resized for the orientation before the table is made, and the table's frame uses
    // the bar's height, so the bar must already exist.
    view()->setFrame(ui::Rect::fromOriginSize({}, StatusLayout::tabletView(portrait)));
    setTableView(std::make_shared<ui::TableView>(StatusLayout::tabletTable(portrait, navBar_->frame().height),
                                                 ui::TableViewStyle::Grouped));
    embedRunTimeScreen();
    // Only the tablet path makes a banner here; on phones the page container owns the banner.
    if (adsOn()) createAdView();
}

void mainView::embedRunTimeScreen() {
    // Adding the view first makes the run-time screen load and lay itself out for the tablet.
    auto runTime = std::make_shared<lifeViewController>();
    view()->addSubview(runTime->view());
    addChildViewController(runTime);
    runTime->didMoveToParentViewController(this);
}

void mainView::createAdView() {
    // The replaced banner's delegate is cleared so it stops calling back into this screen.
    if (adView_) adView_->setDelegate({});
    setAdView(makeAdBanner("AmporaTabletAdUnitID", StatusLayout::tabletBannerSize, weakSelf(this)));
    adjustBannerFrame();
    view()->addSubview(adView_);
    adView_->loadAd();
}

void mainView::adjustBannerFrame() {
    if (!adsOn() || !adView()) return;
    adView()->setFrame(StatusLayout::tabletBanner(view()->frame().size(), adView()->contentSize()));
}

void mainView::willAnimateRotationToInterfaceOrientation(ui::InterfaceOrientation orientation, double) {
    if (isTabletLayout()) layOutForOrientation(orientation);
}

void mainView::layOutForOrientation(ui::InterfaceOrientation orientation) {
    // Only the two portrait values count as portrait; an unknown orientation is landscape.
    if (ui::isPortrait(orientation))
        changeToPortrait();
    else
        changeToLandscape();
}

void mainView::changeToLandscape() { layOutTablet(false); }

void mainView::changeToPortrait() { layOutTablet(true); }

// The view frame comes first because the banner's frame is derived from the view's size in
// adjustBannerFrame.
void mainView::layOutTablet(bool portrait) {
    const ui::Size size = StatusLayout::tabletView(portrait);
    view()->setFrame(ui::Rect::fromOriginSize({}, size));
    // The bar's height is read before the bar is moved; it is always 44.
    tableView()->setFrame(StatusLayout::tabletTable(portrait, navBar_->frame().height));
    navBar_->setFrame(ScreenBars::navigationBar(size.width));
    statusBarBackgroundView_->setFrame(ScreenBars::statusStrip(size.width));
    adjustBannerFrame();
}

void mainView::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Without a model the countdown starts from 0.
    countdown_->appear(sharedBatteryData ? sharedBatteryData->time() : 0);
    reloadData();
    auto& center = foundation::NotificationCenter::defaultCenter();
    // Registration repeats on every appearance, and viewWillDisappear removes all of this screen's
    // observers, so the two stay paired; the handlers capture this directly.
    addUniqueObserver(
        center, this, [this](const foundation::Notification&) { reloadData(); }, batteryData::updatedNotification,
        nullptr);
    addUniqueObserver(
        center, this, [this](const foundation::Notification&) { updateTime(); }, batteryData::timeUpdatedNotification,
        nullptr);
    // A rotation while the screen was hidden is applied here, because willAnimateRotation only
    // covers rotations while it is shown.
    if (isTabletLayout()) layOutForOrientation(interfaceOrientation());
}

void mainView::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    foundation::NotificationCenter::defaultCenter().removeObserver(this);
    countdown_->disappear();
}

void mainView::reloadData() {
    // Together, so that the table never asks for a row of an older list.
    createArray();
    tableView()->reloadData();
}

void mainView::createArray() {
    // The list is cleared first, so a missing model leaves it empty rather than keeping the
    // previous keys.
    batteryStatsArray_.clear();
    if (sharedBatteryData) batteryStatsArray_ = StatusRows(*sharedBatteryData).keys();
}

void mainView::updateTime() {
    // A time notification with no model leaves the countdown untouched.
    if (sharedBatteryData) countdown_->tick(sharedBatteryData->time());
}

void mainView::setText(const std::string& text) { countdownLabel()->setText(text); }

void mainView::goToSettings() {
    // Below system 8.0 the alert is the whole action; from 8.0 on, only the system notification is
    // posted.
    if (foundation::SystemVersion::currentIsBelow("8.0")) {
        // The UI framework here has no string tables of its own, so its "Back" is "Back".
        auto alert = std::make_shared<ui::AlertView>(StatusRows::localized("settingsMoved"),
                                                     StatusRows::localized("settingsMovedText"), nullptr, "Back");
        alert->show();
        return;
    }
    // For a receiver outside the app; nothing else happens here.
    notify::Notify::post("com.quenvar.Ampora");
}

// The two gauge rows come before the keys; for example, 5 keys give 7 rows.
long mainView::numberOfRowsInSection(ui::TableView&, long) { return static_cast<long>(batteryStatsArray_.size()) + 2; }

double mainView::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
    // Rows 0 and 1 are the 68-point gauges; every key row is 44 points.
    return indexPath.row < 2 ? 68 : 44;
}

std::shared_ptr<ui::TableViewCell> mainView::cellForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
    // No model means no cell for any row.
    if (!sharedBatteryData) return nullptr;
    return StatusRows(*sharedBatteryData).cellForRow(indexPath.row, batteryStatsArray_);
}

void mainView::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) {
    // The row is deselected, with animation, on every tap, including taps on rows that have no
    // explanation.
    tableView.deselectRowAtIndexPath(indexPath, true);
    auto explanation = StatusRows::explanationForRow(indexPath.row, batteryStatsArray_);
    // Rows without an explanation end here with no alert.
    if (!explanation) return;
    auto alert = std::make_shared<ui::AlertView>(explanation->title, explanation->message, nullptr,
                                                 StatusRows::localized("back"));
    alert->show();
}
