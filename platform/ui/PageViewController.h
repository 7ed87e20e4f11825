#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/PageControl.h"
#include "platform/ui/PageViewControllerDataSource.h"
#include "platform/ui/PageViewControllerDelegate.h"
#include "platform/ui/ViewController.h"

namespace ui {

enum class PageViewControllerTransitionStyle { PageCurl = 0, Scroll = 1 };
enum class PageViewControllerNavigationOrientation { Horizontal = 0, Vertical = 1 };
enum class PageViewControllerNavigationDirection { Forward = 0, Reverse = 1 };

inline const std::string PageViewControllerOptionSpineLocationKey = "UIPageViewControllerOptionSpineLocationKey";
inline const std::string PageViewControllerOptionInterPageSpacingKey = "UIPageViewControllerOptionInterPageSpacingKey";

// Shows one page (a child view controller) at a time and turns to its neighbours on swipes along
// its navigation orientation: a swipe left (up when vertical) turns forward to the page after, a
// swipe right (down) back to the page before; with no such page nothing happens. Turns take
// effect at once; appearance calls and delegate calls come in the platform's order.
//
// View tree: the controller's view (clear) holds a clipping page area, which holds the current
// page's view filling it, and, when the data source gives a presentation count (scroll style,
// horizontal), a PageControl in a 37-point strip along the bottom; the page area then ends
// above the strip, so whatever lies behind the controller's view shows around the dots.
//
// Page dots: count and index are asked when pages are set with setViewControllers; a completed
// turn then moves the current dot one step, as the platform's indicator follows the scrolling.
//
// Pages appear and disappear with the controller (its appearance calls are passed on to the
// current page) and on every turn: the old page hears willDisappear, the new one willAppear,
// then the old didDisappear and the new didAppear; only while the controller is on screen.
class PageViewController : public ViewController {
public:
    using Options = std::map<std::string, double>;
    using Pages = std::vector<std::shared_ptr<ViewController>>;
    static constexpr double pageControlHeight = 37;

    PageViewController(PageViewControllerTransitionStyle style, PageViewControllerNavigationOrientation orientation,
                       Options options = {});

    std::string className() const override { return "PageViewController"; }

    PageViewControllerTransitionStyle transitionStyle() const { return style_; }
    PageViewControllerNavigationOrientation navigationOrientation() const { return orientation_; }
    const Options& options() const { return options_; }

    // Held weakly: without a data source no page is turned to and no dots are asked for.
    std::shared_ptr<PageViewControllerDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<PageViewControllerDataSource> dataSource) { dataSource_ = std::move(dataSource); }
    std::shared_ptr<PageViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<PageViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    // The page shown (empty before the first setViewControllers).
    const Pages& viewControllers() const { return pages_; }
    // Shows the first of controllers (the others are ignored: one page at a time) and asks the
    // data source for the dots; an empty list changes nothing. A turn under way is abandoned
    // first. completion runs with true once the page is shown; the delegate is not called.
    void setViewControllers(Pages controllers, PageViewControllerNavigationDirection direction, bool animated,
                            std::function<void(bool finished)> completion = {});

    // A turn in two steps, as a drag and its release: begin asks the data source for the
    // neighbour, tells the delegate willTransition and starts the pages' appearance calls; false
    // (and nothing happens) when there is no neighbour or a turn is under way. finish completes
    // the turn or lets the old page fall back; the delegate then hears didFinishAnimating.
    bool beginInteractiveTurn(PageViewControllerNavigationDirection direction);
    void finishInteractiveTurn(bool completed);
    bool isTurning() const { return pending_ != nullptr; }
    // Both steps at once; abandon lets the page fall back. False when there was no page to turn to.
    bool swipe(PageViewControllerNavigationDirection direction, bool abandon = false);

    // Null until a presentation count above 0 was given.
    std::shared_ptr<PageControl> pageControl() const { return pageControl_; }

    void loadView() override;

private:
    class ContentView;

    bool isOnScreen() const;
    bool takeSwipe(SwipeDirection direction);
    void embed(const std::shared_ptr<ViewController>& page);
    void unembed(const std::shared_ptr<ViewController>& page);
    void showPageControl(long count, long index);
    void layoutPages();
    Rect pageFrame(const std::shared_ptr<ViewController>& page) const;

    PageViewControllerTransitionStyle style_;
    PageViewControllerNavigationOrientation orientation_;
    Options options_;
    std::weak_ptr<PageViewControllerDataSource> dataSource_;
    std::weak_ptr<PageViewControllerDelegate> delegate_;
    Pages pages_;
    std::shared_ptr<ViewController> pending_;
    PageViewControllerNavigationDirection pendingDirection_ = PageViewControllerNavigationDirection::Forward;
    std::shared_ptr<View> pageArea_;
    std::shared_ptr<PageControl> pageControl_;
};

}  // namespace ui
