#include "app/screens/mainView.h"

#include "app/model/batteryData.h"
#include "app/screens/ImageFromColor.h"
#include "app/screens/StatusLayout.h"
#include "app/screens/StatusRows.h"
#include "app/screens/UniqueObserver.h"
#include "app/screens/lifeViewController.h"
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
    createArray();
    const double width = view()->frame().width;
    statusBarBackgroundView_ = std::make_shared<ui::View>(StatusLayout::statusStrip(width));
    statusBarBackgroundView_->setBackgroundColor(brandOrange());
    createBars();
    createCountdown();
    createTable();
    if (view()->frame().height > StatusLayout::scrollingHeightLimit)
        tableView()->setScrollEnabled(false);
    view()->addSubview(statusBarBackgroundView_);
    configureTable();
    view()->addSubview(navBar_);
    view()->addSubview(countdownView_);
    view()->addSubview(tableView());
}

void mainView::createBars()
{
    navBar_ = std::make_shared<ui::NavigationBar>(StatusLayout::navigationBar(view()->frame().width));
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
    countdownView_ = std::make_shared<ui::View>(StatusLayout::countdownView());
    countdownView_->setBackgroundColor(ui::Color::clearColor());
    // Spins from the start while invisible; the countdown fades it in and out.
    activityIndicator_ = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::WhiteLarge);
    activityIndicator_->setCenter(StatusLayout::spinnerCenter());
    activityIndicator_->setAlpha(0);
    activityIndicator_->startAnimating();
    countdownLabel_ = std::make_shared<ui::Label>(StatusLayout::countdownLabel());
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
    const ui::Size size = view()->frame().size();
    std::optional<double> bannerTop;
    if (adsOn()) {
        // The container placed its banner before its first page loaded; the table ends on the
        // banner's top edge and keeps that frame when the banner moves later. A container
        // without a banner (its view never loaded) leaves the table as without ads.
        auto container = pageViewController::sharedInstance();
        if (container && container->adView())
            bannerTop = container->adView()->frame().y;
    }
    setTableView(std::make_shared<ui::TableView>(StatusLayout::phoneTable(size, navBar_->frame(), bannerTop),
                                                 ui::TableViewStyle::Plain));
}

void mainView::createTabletTable()
{
    const bool portrait = ui::isPortrait(interfaceOrientation());
    view()->setFrame(ui::Rect::fromOriginSize({}, StatusLayout::tabletView(portrait)));
    setTableView(std::make_shared<ui::TableView>(StatusLayout::tabletTable(portrait, navBar_->frame().height),
                                                 ui::TableViewStyle::Grouped));
    embedRunTimeScreen();
    if (adsOn())
        createAdView();
}

void mainView::embedRunTimeScreen()
{
    // Adding the view first makes the run-time screen load and lay itself out for the tablet.
    auto runTime = std::make_shared<lifeViewController>();
    view()->addSubview(runTime->view());
    addChildViewController(runTime);
    runTime->didMoveToParentViewController(this);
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
    setAdView(std::make_shared<ads::BannerView>(unitId, StatusLayout::tabletBannerSize));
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
    adView()->setFrame(StatusLayout::tabletBanner(view()->frame().size(), adView()->contentSize()));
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
    const ui::Size size = StatusLayout::tabletView(portrait);
    view()->setFrame(ui::Rect::fromOriginSize({}, size));
    // The bar's height is read before the bar is moved; it is always 44.
    tableView()->setFrame(StatusLayout::tabletTable(portrait, navBar_->frame().height));
    navBar_->setFrame(StatusLayout::navigationBar(size.width));
    statusBarBackgroundView_->setFrame(StatusLayout::statusStrip(size.width));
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
