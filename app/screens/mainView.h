#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/CountdownDisplay.h"
#include "platform/ads/BannerView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

// The status screen: the charge and health gauges and the battery's value rows in one table
// under a brand-orange bar, with the seconds left until the next refresh over the bar's left end
// and the settings button at its right end. On phones it is the first page of the container; on
// the tablet it is the window's root, shows the run-time screen beside its table and owns the
// tablet banner.
//
// Follows the model only while shown: it registers for the two model notifications when it is
// about to appear and removes itself when it is about to disappear. Main thread only.
class mainView : public ui::ViewController,
                 public ui::TableViewDataSource,
                 public ui::TableViewDelegate,
                 public ads::BannerViewDelegate {
public:
    mainView() = default;

    std::string className() const override { return "mainView"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override { ViewController::didReceiveMemoryWarning(); }
    // Tablet only: the orientation's layout; duration is ignored.
    void willAnimateRotationToInterfaceOrientation(ui::InterfaceOrientation orientation, double duration) override;

    // The tablet banner: created once per view load, on the tablet with ads on.
    void createAdView();
    // Bottom centre of the screen's view, by the banner's content size; nothing while ads are off.
    void adjustBannerFrame();
    void changeToLandscape();
    void changeToPortrait();

    // Rebuilds the row list and reloads the table in one step.
    void reloadData();
    void createArray();
    // The countdown tick.
    void updateTime();
    void setText(const std::string& text);
    // The settings button's action.
    void goToSettings();

    // Table data source and delegate: two gauge rows, then one row per key of the row list.
    long numberOfSectionsInTableView(ui::TableView&) override { return 1; }
    long numberOfRowsInSection(ui::TableView&, long) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) override;
    std::optional<std::string> titleForHeaderInSection(ui::TableView&, long) override { return std::nullopt; }
    double heightForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) override;
    double heightForHeaderInSection(ui::TableView&, long) override { return 0; }
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    // A loaded or failed ad changes nothing; the SDK presents its modal views from this screen.
    ui::ViewController* viewControllerForPresentingModalView() override { return this; }

    const std::vector<std::string>& batteryStatsArray() const { return batteryStatsArray_; }
    void setBatteryStatsArray(std::vector<std::string> keys) { batteryStatsArray_ = std::move(keys); }
    const std::shared_ptr<ads::BannerView>& adView() const { return adView_; }
    void setAdView(std::shared_ptr<ads::BannerView> adView) { adView_ = std::move(adView); }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    void setTableView(std::shared_ptr<ui::TableView> tableView) { tableView_ = std::move(tableView); }

    const std::shared_ptr<ui::Label>& countdownLabel() const { return countdown_->label(); }
    const std::shared_ptr<ui::ActivityIndicatorView>& activityIndicator() const { return countdown_->spinner(); }
    const std::shared_ptr<ui::NavigationBar>& navBar() const { return navBar_; }
    const std::shared_ptr<ui::View>& countdownView() const { return countdown_->view(); }
    const std::shared_ptr<ui::View>& statusBarBackgroundView() const { return statusBarBackgroundView_; }

private:
    std::shared_ptr<ui::NavigationItem> settingsItem();
    void createTable();
    void createPhoneTable();
    void createTabletTable();
    void embedRunTimeScreen();
    void layOutForOrientation(ui::InterfaceOrientation orientation);
    // The tablet relayout for one orientation.
    void layOutTablet(bool portrait);

    // Held here alone; see CountdownDisplay.
    std::shared_ptr<CountdownDisplay> countdown_ = std::make_shared<CountdownDisplay>();
    std::shared_ptr<ui::NavigationBar> navBar_;
    std::shared_ptr<ui::View> statusBarBackgroundView_;
    std::vector<std::string> batteryStatsArray_;
    std::shared_ptr<ads::BannerView> adView_;
    std::shared_ptr<ui::TableView> tableView_;
    // Declared last so that it goes first: whatever the screen still observes ends with it.
    foundation::NotificationSubscription observations_ =
        foundation::NotificationCenter::defaultCenter().everyRegistrationOf(this);
};
