#include "app/screens/mainView.h"

#include "app/model/batteryData.h"
#include "app/screens/ImageFromColor.h"
#include "app/screens/StatusRows.h"
#include "app/screens/UniqueObserver.h"
#include "app/screens/pageViewController.h"
#include "app/services/LaunchGlobals.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SystemVersion.h"
#include "platform/notify/Notify.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"

namespace {

// Points.
constexpr double statusStripHeight = 20;
constexpr double barY = 20;
constexpr double barHeight = 44;
constexpr ui::Rect countdownFrame{0, 40, 61, 44};
constexpr ui::Rect countdownLabelFrame{21, -21, 40, 44};
constexpr ui::Point indicatorCenter{26, 0};
constexpr double phoneBottomBand = 36;  // left to the container's page dots and arrows
constexpr double tabletTableWidth = 320;
constexpr double tabletTableXPortrait = 58;
constexpr double tabletTableXLandscape = 186;
constexpr double tabletBannerBand = 90;
constexpr ui::Size tabletPortrait{768, 1024};
constexpr ui::Size tabletLandscape{1024, 768};
constexpr ui::Size tabletBannerSize{728, 90};
constexpr double scrollingHeightLimit = 500;  // taller views show every row without scrolling

bool isTablet() { return screenSizeClass == 4; }
bool adsOn() { return adDisabledFlag == 0; }

ui::Color brandOrange()
{
    // Single-precision fractions, as the colour is written.
    return ui::Color::colorWithRed(255.0f / 255.0f, 122.0f / 255.0f, 31.0f / 255.0f, 0.8f);
}

}  // namespace

mainView::~mainView()
{
    // Neither the centre, the table nor the banner owns this screen.
    foundation::NotificationCenter::defaultCenter().removeObserver(this);
    if (tableView_) {
        tableView_->setDelegate(nullptr);
        tableView_->setDataSource(nullptr);
    }
    if (adView_)
        adView_->setDelegate(nullptr);
}

void mainView::viewDidLoad()
{
    ViewController::viewDidLoad();
    batteryStatsArray_.clear();
    createArray();
    const double width = view()->frame().width;
    statusBarBackgroundView_ = std::make_shared<ui::View>(ui::Rect{0, 0, width, statusStripHeight});
    statusBarBackgroundView_->setBackgroundColor(brandOrange());
    createBars();
    createCountdown();
    createTable();
    if (view()->frame().height > scrollingHeightLimit)
        tableView()->setScrollEnabled(false);
    view()->addSubview(statusBarBackgroundView_);
    configureTable();
    view()->addSubview(navBar_);
    view()->addSubview(countdownView_);
    view()->addSubview(tableView());
}

void mainView::createBars()
{
    navBar_ = std::make_shared<ui::NavigationBar>(ui::Rect{0, barY, view()->frame().width, barHeight});
    navBar_->setShadowImage(std::make_shared<ui::Image>());  // an empty image: no line under the bar
    navBar_->setBackgroundImage(createImageFromColor(brandOrange()), ui::BarMetrics::Default);
    auto button = ui::Button::buttonWithType(ui::ButtonType::InfoLight);
    button->setTintColor(ui::Color::whiteColor());
    std::weak_ptr<ui::ViewController> weakSelf = weak_from_this();
    button->addTarget(
        [weakSelf] {
            if (auto self = std::static_pointer_cast<mainView>(weakSelf.lock()))
                self->goToSettings();
        },
        ui::ControlEvent::TouchUpInside);
    auto item = std::make_shared<ui::NavigationItem>("Ampora");
    item->setRightBarButtonItem(ui::BarButtonItem::initWithCustomView(button));
    navBar_->setItems({item});
}

void mainView::createCountdown()
{
    countdownView_ = std::make_shared<ui::View>(countdownFrame);
    countdownView_->setBackgroundColor(ui::Color::clearColor());
    // Spins from the start while invisible; the countdown fades it in and out.
    activityIndicator_ = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::WhiteLarge);
    activityIndicator_->setCenter(indicatorCenter);
    activityIndicator_->setAlpha(0);
    activityIndicator_->startAnimating();
    countdownLabel_ = std::make_shared<ui::Label>(countdownLabelFrame);
    countdownLabel_->setFont(ui::Font::fontWithName("Avenir-Black", 14));
    countdownLabel_->setTextColor(ui::Color::whiteColor());
    countdownLabel_->setBackgroundColor(ui::Color::clearColor());
    countdownLabel_->setText("5");
    countdownView_->addSubview(countdownLabel_);
    countdownView_->addSubview(activityIndicator_);
}

void mainView::createTable()
{
    if (isTablet())
        createTabletTable();
    else
        createPhoneTable();
}

void mainView::createPhoneTable()
{
    const ui::Rect frame = view()->frame();
    const ui::Rect bar = navBar_->frame();
    const double barBottom = bar.y + bar.height;
    double height = frame.height - barBottom - phoneBottomBand;
    if (adsOn()) {
        // The container placed its banner before its first page loaded; the table ends on the
        // banner's top edge and keeps that frame when the banner moves later.
        auto container = pageViewController::sharedInstance();
        const auto& banner = container ? container->adView() : nullptr;
        const double bannerTop = banner ? banner->frame().y : frame.height - phoneBottomBand;
        height = (frame.height - barBottom) - (frame.height - bannerTop);
    }
    setTableView(std::make_shared<ui::TableView>(ui::Rect{0, bar.y + barHeight, frame.width, height},
                                                 ui::TableViewStyle::Plain));
}

void mainView::createTabletTable()
{
    const bool portrait = ui::isPortrait(interfaceOrientation());
    const ui::Size size = portrait ? tabletPortrait : tabletLandscape;
    view()->setFrame({0, 0, size.width, size.height});
    const double top = navBar_->frame().height + barHeight;
    setTableView(std::make_shared<ui::TableView>(
        ui::Rect{portrait ? tabletTableXPortrait : tabletTableXLandscape, top, tabletTableWidth,
                 size.height - top - tabletBannerBand},
        ui::TableViewStyle::Grouped));
    embedRunTimeScreen();
    if (adsOn())
        createAdView();
}

void mainView::embedRunTimeScreen()
{
}

void mainView::configureTable()
{
    tableView()->setDelegate(this);
    tableView()->setDataSource(this);
    tableView()->setSectionHeaderHeight(0);
    tableView()->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    tableView()->setBackgroundView(nullptr);
    view()->setBackgroundColor(tableView()->backgroundColor());
}

void mainView::createAdView()
{
    const auto unitId = foundation::Bundle::main().objectForInfoDictionaryKey("AmporaTabletAdUnitID").stringValue();
    if (adView_)
        adView_->setDelegate(nullptr);
    setAdView(std::make_shared<ads::BannerView>(unitId, tabletBannerSize));
    adView_->setBackgroundColor(ui::Color::clearColor());
    adView_->setDelegate(this);
    adjustBannerFrame();
    view()->addSubview(adView_);
    adView_->loadAd();
}

void mainView::adjustBannerFrame()
{
    if (!adsOn() || !adView())
        return;
    const ui::Size content = adView()->contentSize();
    const ui::Rect frame = view()->frame();
    adView()->setFrame({frame.width * 0.5 - content.width * 0.5, frame.height - content.height, content.width,
                        content.height});
}

void mainView::willAnimateRotationToInterfaceOrientation(ui::InterfaceOrientation orientation, double)
{
    if (isTablet())
        layOutForOrientation(orientation);
}

void mainView::layOutForOrientation(ui::InterfaceOrientation orientation)
{
    // Only the two portrait values count as portrait; an unknown orientation is landscape.
    if (ui::isPortrait(orientation))
        changeToPortrait();
    else
        changeToLandscape();
}

void mainView::changeToLandscape() { layOutTablet(false); }

void mainView::changeToPortrait() { layOutTablet(true); }

void mainView::layOutTablet(bool portrait)
{
    const ui::Size size = portrait ? tabletPortrait : tabletLandscape;
    view()->setFrame({0, 0, size.width, size.height});
    // The bar's height is read before the bar is touched below; it is always 44.
    const double top = navBar_->frame().height + barHeight;
    tableView()->setFrame({portrait ? tabletTableXPortrait : tabletTableXLandscape, top, tabletTableWidth,
                           size.height - top - tabletBannerBand});
    navBar_->setFrame({0, barY, size.width, barHeight});
    statusBarBackgroundView_->setFrame({0, 0, size.width, statusStripHeight});
    if (adsOn())
        adjustBannerFrame();
}

void mainView::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    const auto count = sharedBatteryData ? sharedBatteryData->time() : 0;
    countdownLabel_->setText(std::to_string(count));
    // Coming into view in the last seconds of the countdown: no fade, the spinner shows at once.
    if (count <= 2 && activityIndicator_->alpha() == 0)
        activityIndicator_->setAlpha(1);
    reloadData();
    auto& center = foundation::NotificationCenter::defaultCenter();
    addUniqueObserver(center, this, [this](const foundation::Notification&) { reloadData(); },
                      batteryData::updatedNotification, nullptr);
    addUniqueObserver(center, this, [this](const foundation::Notification&) { updateTime(); },
                      batteryData::timeUpdatedNotification, nullptr);
    if (isTablet())
        layOutForOrientation(interfaceOrientation());
}

void mainView::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    foundation::NotificationCenter::defaultCenter().removeObserver(this);
    countdownLabel_->setText("");
    activityIndicator_->setAlpha(0);
}

void mainView::reloadData()
{
    // Together, so that the table never asks for a row of an older list.
    createArray();
    tableView()->reloadData();
}

void mainView::createArray()
{
    batteryStatsArray_.clear();
    if (sharedBatteryData)
        batteryStatsArray_ = StatusRows(*sharedBatteryData).keys();
}

void mainView::updateTime()
{
    if (!sharedBatteryData)
        return;
    const auto count = sharedBatteryData->time();
    if (count == 2) {
        activityIndicator_->startAnimating();
        ui::View::beginAnimations("animateActivityIndicator");
        ui::View::setAnimationCurve(ui::AnimationCurve::Linear);
        ui::View::setAnimationDuration(1.0);
        activityIndicator_->setAlpha(1);
        ui::View::commitAnimations();
    } else if (count == 20) {
        activityIndicator_->setAlpha(0);  // at once; it keeps spinning unseen
    }
    // Queued, not waited for: the label changes after every observer has had the tick.
    std::weak_ptr<ui::ViewController> weakSelf = weak_from_this();
    foundation::RunLoop::main().post([weakSelf, text = std::to_string(count)] {
        if (auto self = std::static_pointer_cast<mainView>(weakSelf.lock()))
            self->setText(text);
    });
}

void mainView::setText(const std::string& text)
{
    countdownLabel_->setText(text);
}

void mainView::goToSettings()
{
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

long mainView::numberOfRowsInSection(ui::TableView&, long)
{
    return static_cast<long>(batteryStatsArray_.size()) + 2;
}

double mainView::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath)
{
    return indexPath.row < 2 ? 68 : 44;
}

std::shared_ptr<ui::TableViewCell> mainView::cellForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath)
{
    if (!sharedBatteryData)
        return nullptr;
    return StatusRows(*sharedBatteryData).cellForRow(indexPath.row, batteryStatsArray_);
}

void mainView::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    auto explanation = StatusRows::explanationForRow(indexPath.row, batteryStatsArray_);
    if (!explanation)
        return;
    auto alert = std::make_shared<ui::AlertView>(explanation->title, explanation->message, nullptr,
                                                 StatusRows::localized("back"));
    alert->show();
}
