#pragma once

#include <memory>

namespace ui {

class PageViewController;
class ViewController;

// Supplies the pages around the one shown. Held weakly by the page view controller. Every method
// has a default: no neighbours, no dots.
class PageViewControllerDataSource {
public:
    virtual ~PageViewControllerDataSource() = default;

    // Null when there is no page before (or after) the given one.
    virtual std::shared_ptr<ViewController> viewControllerBeforeViewController(PageViewController&, ViewController&) {
        return nullptr;
    }
    virtual std::shared_ptr<ViewController> viewControllerAfterViewController(PageViewController&, ViewController&) {
        return nullptr;
    }
    // A count above 0 shows that many page dots (scroll style, horizontal only); the index is the
    // dot selected. Both are asked when the pages are set with setViewControllers.
    virtual long presentationCountForPageViewController(PageViewController&) { return 0; }
    virtual long presentationIndexForPageViewController(PageViewController&) { return 0; }
};

}  // namespace ui
