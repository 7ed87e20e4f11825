#include "app/screens/lifeViewController.h"

#include <algorithm>
#include <charconv>
#include <cstddef>

#include "app/model/batteryData.h"
#include "app/screens/RuntimeDuration.h"
#include "app/screens/RuntimeLayout.h"
#include "app/screens/UniqueObserver.h"
#include "app/screens/custom2Cell.h"
#include "app/screens/pageViewController.h"
#include "app/services/LaunchGlobals.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"

namespace {

const ui::Color deviceRowColor = ui::Color::colorWithRed(34 / 255.0, 86 / 255.0, 169 / 255.0, 1);

std::string localized(const std::string& key)
{
    return foundation::Bundle::main().localizedString(key, "", "");
}

std::int64_t countdown()
{
    return sharedBatteryData ? sharedBatteryData->time() : 0;
}

// The number a "%.2f" estimate holds, "nan" and "inf" included; text with no number reads 0.
double numberFromText(const std::string& text)
{
    const std::size_t start = std::min(text.find_first_not_of(" \t\n"), text.size());
    double number = 0;
    const auto result = std::from_chars(text.data() + start, text.data() + text.size(), number);
    return result.ec == std::errc() ? number : foundation::Value(text).doubleValue();
}

// Remaining minutes of one kind of use; a kind the model has no estimate for counts as 0.
double remainingMinutes(const std::string& key)
{
    if (!sharedBatteryData)
        return 0;
    const auto& estimates = sharedBatteryData->curAmpora();
    const auto entry = estimates.find(key);
    return entry == estimates.end() ? 0 : numberFromText(entry->second);
}

}  // namespace

lifeViewController::lifeViewController(const std::string& nibName, const std::string& bundle)
    : ViewController(nibName, bundle)
{
}

lifeViewController::~lifeViewController()
{
    foundation::NotificationCenter::defaultCenter().removeObserver(this);
}

bool lifeViewController::isTablet() const
{
    return screenSizeClass == 4;
}

void lifeViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    amporaArray_.clear();
    createArray();
    const ui::Rect frame = view()->frame();
    navBar_ = RuntimeLayout::makeNavigationBar(frame.width, localized("runtime"));
    if (!isTablet()) {
        const RuntimeLayout::Countdown countdown = RuntimeLayout::makeCountdown();
        countdownView_ = countdown.view;
        countdownLabel_ = countdown.label;
        activityIndicator_ = countdown.spinner;
    }
    makeTable();
    if (view()->frame().height > RuntimeLayout::scrollingHeightLimit)
        tableView_->setScrollEnabled(false);
    if (!isTablet())
        view()->addSubview(RuntimeLayout::makeStatusStrip(frame.width));
    tableView_->setDelegate(this);
    tableView_->setDataSource(this);
    tableView_->setSectionHeaderHeight(0);
    tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    tableView_->setBackgroundView(nullptr);
    view()->setBackgroundColor(tableView_->backgroundColor());
    if (!isTablet()) {
        view()->addSubview(navBar_);
        view()->addSubview(countdownView_);
    }
    view()->addSubview(tableView_);
}

void lifeViewController::makeTable()
{
    if (isTablet()) {
        const bool portrait = ui::isPortrait(interfaceOrientation());
        view()->setFrame(RuntimeLayout::tabletView(portrait));
        setTableView(std::make_shared<ui::TableView>(RuntimeLayout::tabletTable(portrait), ui::TableViewStyle::Grouped));
        return;
    }
    // The container placed its banner before it made its pages, so its top edge is final here.
    std::optional<double> bannerTop;
    if (adDisabledFlag == 0) {
        const auto container = pageViewController::sharedInstance();
        if (container && container->adView())
            bannerTop = container->adView()->frame().y;
    }
    setTableView(std::make_shared<ui::TableView>(RuntimeLayout::phoneTable(view()->frame().size(), bannerTop),
                                                 ui::TableViewStyle::Plain));
}

void lifeViewController::createArray()
{
    if (!sharedBatteryData)
        return;
    const auto hours = sharedBatteryData->ratedHours().values();
    for (std::size_t kind = 0; kind < RatedHours::keys.size(); ++kind) {
        // Not-a-number ratings are not above zero either.
        const std::string key(RatedHours::keys[kind]);
        if (hours[kind] > 0 && std::find(amporaArray_.begin(), amporaArray_.end(), key) == amporaArray_.end())
            amporaArray_.push_back(key);
    }
}

void lifeViewController::queue(std::function<void(lifeViewController&)> action)
{
    std::weak_ptr<ui::ViewController> self = weak_from_this();
    auto run = [self, action = std::move(action)] {
        if (auto screen = self.lock())
            action(static_cast<lifeViewController&>(*screen));
    };
    if (foundation::RunLoop::hasMain())
        foundation::RunLoop::main().post(std::move(run));
    else
        run();
}

void lifeViewController::reloadData()
{
    queue([](lifeViewController& screen) {
        if (screen.tableView_)
            screen.tableView_->reloadData();
    });
}

void lifeViewController::updateTime()
{
    if (!countdownLabel_)
        return;
    const std::int64_t time = countdown();
    if (time == 2) {
        activityIndicator_->startAnimating();
        ui::View::beginAnimations("animateActivityIndicator");
        ui::View::setAnimationCurve(ui::AnimationCurve::Linear);
        ui::View::setAnimationDuration(1.0);
        activityIndicator_->setAlpha(1);
        ui::View::commitAnimations();
    }
    if (time == 20)
        activityIndicator_->setAlpha(0);
    queue([text = std::to_string(time)](lifeViewController& screen) { screen.setText(text); });
}

void lifeViewController::setText(const std::string& text)
{
    if (countdownLabel_)
        countdownLabel_->setText(text);
}

void lifeViewController::observe()
{
    auto& center = foundation::NotificationCenter::defaultCenter();
    addUniqueObserver(center, this, [this](const foundation::Notification&) { reloadData(); },
                      batteryData::updatedNotification, nullptr);
    if (!isTablet())
        addUniqueObserver(center, this, [this](const foundation::Notification&) { updateTime(); },
                          batteryData::timeUpdatedNotification, nullptr);
}

void lifeViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    observe();
    if (isTablet()) {
        ui::isPortrait(interfaceOrientation()) ? changeToPortrait() : changeToLandscape();
        return;
    }
    if (!countdownLabel_)
        return;
    countdownLabel_->setText(std::to_string(countdown()));
    // Shown at once: the fade-in belongs to the tick at 2, which this appearance missed.
    if (countdown() <= 2 && activityIndicator_->alpha() == 0)
        activityIndicator_->setAlpha(1);
}

void lifeViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    foundation::NotificationCenter::defaultCenter().removeObserver(this);
    if (!countdownLabel_)
        return;
    countdownLabel_->setText("");
    activityIndicator_->setAlpha(0);
}

void lifeViewController::willAnimateRotationToInterfaceOrientation(ui::InterfaceOrientation orientation, double)
{
    if (!isTablet())
        return;
    ui::isPortrait(orientation) ? changeToPortrait() : changeToLandscape();
}

void lifeViewController::changeToPortrait()
{
    layOutTablet(true);
}

void lifeViewController::changeToLandscape()
{
    layOutTablet(false);
}

void lifeViewController::layOutTablet(bool portrait)
{
    view()->setFrame(RuntimeLayout::tabletView(portrait));
    if (tableView_)
        tableView_->setFrame(RuntimeLayout::tabletTable(portrait));
}

std::string lifeViewController::formattedStringFromTimeInterval(double interval) const
{
    return RuntimeDuration::text(interval, foundation::Clock::secondsSince1970());
}

long lifeViewController::numberOfRowsInSection(ui::TableView&, long)
{
    return static_cast<long>(amporaArray_.size()) + 1;
}

std::shared_ptr<ui::TableViewCell> lifeViewController::cellForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath)
{
    // A new cell for every request: the table has at most nine rows.
    auto cell = std::make_shared<custom2Cell>(ui::TableViewCellStyle::Value1, "");
    if (indexPath.row == 0) {
        cell->topLeftLabel()->setText(deviceModelName);
        cell->topLeftLabel()->setTextColor(deviceRowColor);
        return cell;
    }
    if (indexPath.row < 0 || indexPath.row > static_cast<long>(amporaArray_.size()))
        return cell;
    const std::string& key = amporaArray_[static_cast<std::size_t>(indexPath.row - 1)];
    cell->topLeftLabel()->setText(localized(key));
    cell->topRightLabel()->setText(formattedStringFromTimeInterval(remainingMinutes(key) * 60.0));
    return cell;
}

void lifeViewController::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 1 || indexPath.row > static_cast<long>(amporaArray_.size()))
        return;
    const std::string& key = amporaArray_[static_cast<std::size_t>(indexPath.row - 1)];
    // The message key keeps the activity key's first letter as it is: "msggsmTalkTime".
    auto alert = std::make_shared<ui::AlertView>(localized(key), localized("msg" + key), nullptr, localized("back"));
    alert->show();
}
