#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/CountdownDisplay.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

// The run-time screen: the device's model name, then for each kind of use that the model has
// rated hours for, how long the battery lasts at its present charge and wear. Tapping a kind
// explains it in an alert.
//
// Phones (size classes 0 to 3): the second page of the phone container, with its own orange
// strip, navigation bar and countdown; its table ends at the phone banner's top edge (or 36
// points above the bottom without ads), fixed when the view loads. Tablet (class 4): only the
// table, beside the status screen's, laid out again on every appearance and rotation.
//
// While shown it observes "batteryDataUpdated" (both layouts) and "batteryDataTimeUpdated"
// (phones); outside that span it observes nothing.
class lifeViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    lifeViewController() = default;
    lifeViewController(const std::string& nibName, const std::string& bundle);

    std::string className() const override { return "lifeViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void willAnimateRotationToInterfaceOrientation(ui::InterfaceOrientation orientation, double duration) override;

    // Appends the activity keys whose rated hours are above zero, in their fixed order; run once,
    // when the view loads.
    void createArray();
    // Queues the table's reload on the main run loop; the row list stays as it is.
    void reloadData();
    // One countdown step (phones).
    void updateTime();
    void setText(const std::string& text);
    // Tablet frames for the orientation.
    void changeToPortrait();
    void changeToLandscape();
    // interval in seconds; see RuntimeDuration.
    std::string formattedStringFromTimeInterval(double interval) const;

    long numberOfSectionsInTableView(ui::TableView&) override { return 1; }
    long numberOfRowsInSection(ui::TableView&, long section) override;
    std::optional<std::string> titleForHeaderInSection(ui::TableView&, long) override { return std::nullopt; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) override;
    double heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return 44.0; }
    double heightForHeaderInSection(ui::TableView&, long) override { return 0.0; }
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    // The activity keys of the run-time rows, in display order: row n (from 1) shows key n - 1.
    const std::vector<std::string>& amporaArray() const { return amporaArray_; }
    void setAmporaArray(std::vector<std::string> keys) { amporaArray_ = std::move(keys); }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    void setTableView(std::shared_ptr<ui::TableView> tableView) { tableView_ = std::move(tableView); }
    // Phones only; null on the tablet.
    const std::shared_ptr<ui::Label>& countdownLabel() const { return countdown_->label(); }
    const std::shared_ptr<ui::ActivityIndicatorView>& activityIndicator() const { return countdown_->spinner(); }
    const std::shared_ptr<ui::View>& countdownView() const { return countdown_->view(); }
    // Made on both layouts, shown on phones only.
    const std::shared_ptr<ui::NavigationBar>& navBar() const { return navBar_; }

private:
    void makeTable();
    ui::Rect tabletTableAtLoad();
    void layOutTablet(bool portrait);
    void observe();

    // Held here alone; made on phones only. See CountdownDisplay.
    std::shared_ptr<CountdownDisplay> countdown_ = std::make_shared<CountdownDisplay>();
    std::shared_ptr<ui::NavigationBar> navBar_;
    std::vector<std::string> amporaArray_;
    std::shared_ptr<ui::TableView> tableView_;
    // Declared last so that it goes first: whatever the screen still observes ends with it.
    foundation::NotificationSubscription observations_ =
        foundation::NotificationCenter::defaultCenter().everyRegistrationOf(this);
};
