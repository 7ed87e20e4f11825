#pragma once

#include <memory>
#include <vector>

namespace ui {

class PageViewController;
class ViewController;

// Hears about page turns made by the user (swipes), not about pages set with setViewControllers.
// Held weakly by the page view controller. Every method has an empty default.
class PageViewControllerDelegate {
public:
    virtual ~PageViewControllerDelegate() = default;

    // A turn starts towards these pages.
    virtual void willTransitionToViewControllers(PageViewController&,
                                                 const std::vector<std::shared_ptr<ViewController>>&) {}
    // A turn ended. completed is false when the user let the page fall back: the previous pages
    // are then still the ones shown.
    virtual void didFinishAnimating(PageViewController&, bool /*finished*/,
                                    const std::vector<std::shared_ptr<ViewController>>& /*previousViewControllers*/,
                                    bool /*completed*/) {}
};

}  // namespace ui
