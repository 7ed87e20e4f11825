/*
 * Builds the phone layout's root container. It holds a horizontal, scrolling page controller whose
 * two pages are masterViewControllers, made on demand and cached by index. It also holds two hint
 * arrows placed by screen size class and, with ads on, a banner kept above the page view. A
 * process-wide SharedState holds the container last made by initWithNibName; sharedInstance
 * returns it, creating one only when none was ever stored. The data-source methods step between
 * indices 0 and 1 and stop at either end. After each completed swipe the arrows swap and the
 * banner is raised again.
 */
#include "app/screens/pageViewController.h"

#include "app/LaunchGlobals.h"
#include "app/screens/AdBanner.h"
#include "app/screens/masterViewController.h"
#include "platform/ui/Image.h"

namespace {

// The size requested from makeAdBanner for the phone banner.
constexpr ui::Size phoneBannerSize{320, 50};
constexpr double bannerBottomMargin = 37;  // the strip of page dots and arrows below the banner
// presentationCountForPageViewController returns 2 on its own, so it must change together with
// this.
constexpr long pageCount = 2;

// The class-wide state: the shared container, and the once-only guard of its lazy creation.
// Both are only touched on the main thread.
struct SharedState {
    std::shared_ptr<pageViewController> container;
    bool lazyCreationUsed = false;
};

SharedState& shared() {
    // A function-local static, made on first use and shared by every container.
    static SharedState state;
    return state;
}

// Arrow frames per phone size class: both 29 points above the bottom edge, the left one 20
// points in, the right one's left edge 42 points from the right.
const ui::Rect arrowFrames[4][2] = {
    {{20, 451, 13, 22}, {278, 451, 13, 22}},
    {{20, 539, 13, 22}, {278, 539, 13, 22}},
    {{20, 638, 13, 22}, {333, 638, 13, 22}},
    {{20, 707, 13, 22}, {372, 707, 13, 22}},
};

}  // namespace

std::shared_ptr<pageViewController> pageViewController::initWithNibName(const std::string&, const std::string&) {
    auto container = std::make_shared<pageViewController>();
    // The container last initialised is the one everybody gets.
    shared().container = container;
    return container;
}

std::shared_ptr<pageViewController> pageViewController::sharedInstance() {
    SharedState& state = shared();
    // The flag allows the lazy path at most once per SharedState, so it runs only when no
    // container was ever stored.
    if (!state.container && !state.lazyCreationUsed) {
        state.lazyCreationUsed = true;
        state.container = initWithNibName({}, {});
    }
    return state.container;
}

// Replacing both fields lets the next sharedInstance call create a container again.
void pageViewController::resetSharedInstance() { shared() = SharedState{}; }

void pageViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    // The banner is added before the page view, which then covers it; the call at the end of this
    // method raises it again.
    if (adDisabledFlag == 0) createAdView();
    // Cached pages from an earlier load are dropped, so a reloaded view gets fresh pages.
    controllers_.clear();
    pageController_ = std::make_shared<ui::PageViewController>(ui::PageViewControllerTransitionStyle::Scroll,
                                                               ui::PageViewControllerNavigationOrientation::Horizontal);
    pageController_->setDataSource(weakSelf(this));
    pageController_->setDelegate(weakSelf(this));
    pageController_->view()->setFrame(view()->bounds());
    setAutomaticallyAdjustsScrollViewInsets(false);
    createArrows();
    // Brand orange, its components single-precision fractions as written.
    view()->setBackgroundColor(
        ui::Color::colorWithRed(1.0, static_cast<float>(122.0f / 255.0f), static_cast<float>(31.0f / 255.0f), 0.8f));
    // Size class 4, or any value outside 0 to 3, leaves both arrows with empty frames; class 1,
    // for example, puts the left arrow at (20, 539).
    if (screenSizeClass >= 0 && screenSizeClass <= 3) {
        arrowLeft_->setFrame(arrowFrames[screenSizeClass][0]);
        arrowRight_->setFrame(arrowFrames[screenSizeClass][1]);
    }
    view()->addSubview(arrowLeft_);
    view()->addSubview(arrowRight_);
    // Shows page 0 first, moving forward, without animation and with no completion.
    pageController_->setViewControllers({viewControllerAtIndex(0)}, ui::PageViewControllerNavigationDirection::Forward,
                                        false, nullptr);
    embedPageController();
    if (adDisabledFlag == 0) view()->bringSubviewToFront(adView_);
}

void pageViewController::createArrows() {
    // Plain image views: setting an image keeps their empty frame until the size class gives one.
    arrowLeft_ = std::make_shared<ui::ImageView>();
    arrowLeft_->setImage(ui::Image::imageNamed("arrow_left"));
    // Page 0 is shown first, so only the right arrow starts visible.
    arrowLeft_->setHidden(true);
    arrowRight_ = std::make_shared<ui::ImageView>();
    arrowRight_->setImage(ui::Image::imageNamed("arrow_right"));
}

void pageViewController::embedPageController() {
    addChildViewController(pageController_);
    view()->addSubview(pageController_->view());
    pageController_->didMoveToParentViewController(this);
}

void pageViewController::createAdView() {
    adView_ = makeAdBanner("AmporaPhoneAdUnitID", phoneBannerSize, weakSelf(this));
    adjustBannerFrame();
    view()->addSubview(adView_);
    adView_->loadAd();
}

void pageViewController::adjustBannerFrame() {
    // With ads off there is no banner, so rotation has nothing to move.
    if (!adView_) return;
    const ui::Size content = adView_->contentSize();
    const ui::Rect frame = view()->frame();
    // Centred horizontally and lifted above the strip: a 320 by 568 view with a 320 by 50 banner
    // gives x = 0 and y = 568 - 50 - 37 = 481.
    adView_->setFrame({frame.width / 2 - content.width / 2, frame.height - content.height - bannerBottomMargin,
                       content.width, content.height});
}

std::shared_ptr<masterViewController> pageViewController::viewControllerAtIndex(unsigned long index) {
    // Pages are keyed by decimal strings, "0" and "1".
    const std::string key = std::to_string(index);
    // A cached page is returned as is, so swiping back shows the same controller with its already
    // loaded screen.
    if (auto cached = controllers_.find(key); cached != controllers_.end()) return cached->second;
    auto page = std::make_shared<masterViewController>();
    // The index is set before the page's view can load, because masterViewController reads it in
    // viewDidLoad to choose its screen.
    page->setIndex(static_cast<long>(index));
    controllers_[key] = page;
    return page;
}

std::shared_ptr<ui::ViewController> pageViewController::viewControllerBeforeViewController(ui::PageViewController&,
                                                                                           ui::ViewController& page) {
    // Anything other than a masterViewController, or page 0, has no page before it.
    auto* shown = dynamic_cast<masterViewController*>(&page);
    if (!shown || shown->index() == 0) return nullptr;
    const long index = shown->index();
    return viewControllerAtIndex(static_cast<unsigned long>(index - 1));
}

std::shared_ptr<ui::ViewController> pageViewController::viewControllerAfterViewController(ui::PageViewController&,
                                                                                          ui::ViewController& page) {
    auto* shown = dynamic_cast<masterViewController*>(&page);
    // Page 1 is last: 1 + 1 equals pageCount, so there is no page after it.
    if (!shown || shown->index() + 1 == pageCount) return nullptr;
    const long next = shown->index() + 1;
    return viewControllerAtIndex(static_cast<unsigned long>(next));
}

void pageViewController::didFinishAnimating(ui::PageViewController& pageController, bool,
                                            const std::vector<std::shared_ptr<ui::ViewController>>&, bool completed) {
    // An abandoned swipe (completed false) leaves the arrows and the banner as they were.
    if (!completed || pageController.viewControllers().empty()) return;
    // The last of the page controller's current controllers is the page now shown.
    auto* shown = dynamic_cast<masterViewController*>(pageController.viewControllers().back().get());
    if (!shown) return;
    // The visible arrow points to the other page.
    arrowLeft_->setHidden(shown->index() == 0);
    arrowRight_->setHidden(shown->index() != 0);
    // Raised after every completed swipe so that the new page's view does not cover the banner.
    if (adDisabledFlag == 0) view()->bringSubviewToFront(adView_);
}
