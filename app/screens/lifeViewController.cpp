/*
 * Drives the run-time screen. On load it picks the activity keys with positive rated hours, makes
 * the bars and countdown on phones, and builds the table in the layout's frame. While shown,
 * battery-data notifications queue table reloads and, on phones, countdown ticks. Each row reads
 * its estimate from the shared model when its cell is built.
 */
#include "app/screens/lifeViewController.h"

#include <algorithm>
#include <charconv>
#include <cstddef>

#include "app/LaunchGlobals.h"
#include "app/model/batteryData.h"
#include "app/screens/RuntimeDuration.h"
#include "app/screens/RuntimeLayout.h"
#include "app/screens/ScreenBars.h"
#include "app/screens/ScreenTable.h"
#include "app/screens/UniqueObserver.h"
#include "app/screens/custom2Cell.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationItem.h"

namespace {

const ui::Color deviceRowColor = ui::Color::colorWithRed(34 / 255.0, 86 / 255.0, 169 / 255.0, 1);

std::string localized(const std::string& key) { return foundation::Bundle::main().localizedString(key, "", ""); }

// Without a shared model the countdown starts and ticks from 0.
std::int64_t countdown() { return sharedBatteryData ? sharedBatteryData->time() : 0; }

// The number a "%.2f" estimate holds, "nan" and "inf" included; text with no number reads 0.
double numberFromText(const std::string& text) {
    // An empty or all-blank text gives npos; clamping it to the size hands from_chars an empty
    // range, which fails and falls back to Value.
    const std::size_t start = std::min(text.find_first_not_of(" \t\n"), text.size());
    double number = 0;
    // from_chars stops at the first character that cannot extend the number, so trailing text
    // still reads. Example: "12.50 min" reads 12.5. It fails only when no number starts there or
    // the number is out of range.
    const auto result = std::from_chars(text.data() + start, text.data() + text.size(), number);
    return result.ec == std::errc() ? number : foundation::Value(text).doubleValue();
}

// Remaining minutes of one kind of use; a kind the model has no estimate for counts as 0.
double remainingMinutes(const std::string& key) {
    if (!sharedBatteryData) return 0;
    const auto& estimates = sharedBatteryData->curAmpora();
    const auto entry = estimates.find(key);
    return entry == estimates.end() ? 0 : numberFromText(entry->second);
}

}  // namespace

lifeViewController::lifeViewController(const std::string& nibName, const std::string& bundle)
    : ViewController(nibName, bundle) {}

void lifeViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    // Starting empty keeps a reloaded view from listing keys twice.
    amporaArray_.clear();
    createArray();
    const double width = view()->frame().width;
    auto title = std::make_shared<ui::NavigationItem>(localized("runtime"));
    // Made on both layouts because makeTable's phone branch takes this bar's frame, so it must
    // exist before makeTable.
    navBar_ = ScreenBars::makeNavigationBar(width, std::move(title));
    if (!isTabletLayout()) countdown_->make();
    makeTable();
    // Needs tableView_, so it must follow makeTable.
    view()->setBackgroundColor(tableView_->backgroundColor());
    if (!isTabletLayout()) {
        view()->addSubview(ScreenBars::makeStatusStrip(width));
        view()->addSubview(navBar_);
        view()->addSubview(countdownView());
    }
    view()->addSubview(tableView_);
}

void lifeViewController::makeTable() {
    if (isTabletLayout())
        setTableView(std::make_shared<ui::TableView>(tabletTableAtLoad(), ui::TableViewStyle::Grouped));
    else
        setTableView(ScreenTable::makePhoneTable(view()->frame().size(), navBar_->frame()));
    // On the tablet, tabletTableAtLoad has just sized the view to 1024 or 768 points, both above
    // 500, so that table does not scroll. On a phone the view height decides.
    ScreenTable::limitScrolling(*tableView_, view()->frame().height);
    ScreenTable::configure(*tableView_, weakSelf(this), weakSelf(this));
}

ui::Rect lifeViewController::tabletTableAtLoad() {
    // Every showing and rotation lays the table out again from the orientation then.
    const bool portrait = ui::isPortrait(interfaceOrientation());
    view()->setFrame(RuntimeLayout::tabletView(portrait));
    return RuntimeLayout::tabletTable(portrait);
}

void lifeViewController::createArray() {
    if (!sharedBatteryData) return;
    const auto hours = sharedBatteryData->ratedHours().values();
    for (std::size_t kind = 0; kind < RatedHours::keys.size(); ++kind) {
        // Not-a-number ratings are not above zero either.
        const std::string key(RatedHours::keys[kind]);
        // hours[kind] is the rating of RatedHours::keys[kind]. The find keeps a key from being
        // appended twice.
        if (hours[kind] > 0 && std::find(amporaArray_.begin(), amporaArray_.end(), key) == amporaArray_.end())
            amporaArray_.push_back(key);
    }
}

void lifeViewController::reloadData() {
    // The screen is passed weakly, and the table is checked again when the queued block runs.
    foundation::postToMain(weakSelf(this), [](lifeViewController& screen) {
        if (screen.tableView_) screen.tableView_->reloadData();
    });
}

void lifeViewController::updateTime() {
    // The label is null on the tablet, so the tablet never ticks.
    if (countdownLabel()) countdown_->tick(countdown());
}

void lifeViewController::setText(const std::string& text) {
    if (countdownLabel()) countdownLabel()->setText(text);
}

void lifeViewController::observe() {
    auto& center = foundation::NotificationCenter::defaultCenter();
    // Called on every appearance; with no sender, posts from any object arrive.
    addUniqueObserver(
        center, this, [this](const foundation::Notification&) { reloadData(); }, batteryData::updatedNotification,
        nullptr);
    if (!isTabletLayout())
        addUniqueObserver(
            center, this, [this](const foundation::Notification&) { updateTime(); },
            batteryData::timeUpdatedNotification, nullptr);
}

void lifeViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    observe();
    if (isTabletLayout()) {
        // The tablet has no countdown, so it returns before appear.
        layOutTablet(ui::isPortrait(interfaceOrientation()));
        return;
    }
    if (countdownLabel()) countdown_->appear(countdown());
}

void lifeViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    foundation::NotificationCenter::defaultCenter().removeObserver(this);
    if (countdownLabel()) countdown_->disappear();
}

void lifeViewController::willAnimateRotationToInterfaceOrientation(ui::InterfaceOrientation orientation, double) {
    if (isTabletLayout()) layOutTablet(ui::isPortrait(orientation));
}

void lifeViewController::changeToPortrait() { layOutTablet(true); }

void lifeViewController::changeToLandscape() { layOutTablet(false); }

void lifeViewController::layOutTablet(bool portrait) {
    view()->setFrame(RuntimeLayout::tabletView(portrait));
    if (tableView_) tableView_->setFrame(RuntimeLayout::tabletTable(portrait));
}

std::string lifeViewController::formattedStringFromTimeInterval(double interval) const {
    return RuntimeDuration::text(interval, foundation::Clock::secondsSince1970());
}

long lifeViewController::numberOfRowsInSection(ui::TableView&, long) {
    // One row more than the keys, for the device row 0. Example: 3 keys give rows 0 to 3.
    return static_cast<long>(amporaArray_.size()) + 1;
}

std::shared_ptr<ui::TableViewCell> lifeViewController::cellForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
    // A new cell for every request: the table has at most nine rows.
    auto cell = std::make_shared<custom2Cell>(ui::TableViewCellStyle::Value1, "");
    if (indexPath.row == 0) {
        cell->topLeftLabel()->setText(deviceModelName);
        cell->topLeftLabel()->setTextColor(deviceRowColor);
        return cell;
    }
    // A row outside 0 to the key count gets a cell with empty labels rather than null.
    if (indexPath.row < 0 || indexPath.row > static_cast<long>(amporaArray_.size())) return cell;
    const std::string& key = amporaArray_[static_cast<std::size_t>(indexPath.row - 1)];
    cell->topLeftLabel()->setText(localized(key));
    // Estimates are in minutes; RuntimeDuration takes seconds. Example: "90.00" gives 5400.
    cell->topRightLabel()->setText(formattedStringFromTimeInterval(remainingMinutes(key) * 60.0));
    return cell;
}

void lifeViewController::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) {
    // Deselects before the row check, so the device row's highlight clears too, though it shows no
    // alert.
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 1 || indexPath.row > static_cast<long>(amporaArray_.size())) return;
    const std::string& key = amporaArray_[static_cast<std::size_t>(indexPath.row - 1)];
    // The message key keeps the activity key's first letter as it is: "msggsmTalkTime".
    auto alert = std::make_shared<ui::AlertView>(localized(key), localized("msg" + key), nullptr, localized("back"));
    alert->show();
}
