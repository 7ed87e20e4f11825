#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/ads/BannerView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageViewController.h"
#include "platform/ui/ViewController.h"

class masterViewController;

// The phone layout's root: the status and run-time screens as two swipeable pages, the page dots
// and hint arrows in the orange strip at the bottom, and the phone banner just above that strip.
// The container last initialised is the shared instance; the screens read the banner's top edge
// from it when they lay out.
class pageViewController : public ui::ViewController,
                           public ui::PageViewControllerDataSource,
                           public ui::PageViewControllerDelegate,
                           public ads::BannerViewDelegate {
public:
    // Makes a container (the platform's alloc/init) and makes it the shared instance, replacing
    // any container stored before. Containers made any other way do not become shared.
    static std::shared_ptr<pageViewController> initWithNibName(const std::string& nibName, const std::string& bundle);
    // The shared container; makes one (without loading its view) only if none was ever made.
    static std::shared_ptr<pageViewController> sharedInstance();

    std::string className() const override { return "pageViewController"; }
    void viewDidLoad() override;

    void createAdView();
    void adjustBannerFrame();
    std::shared_ptr<masterViewController> viewControllerAtIndex(unsigned long index);

    std::shared_ptr<ui::ViewController> viewControllerBeforeViewController(ui::PageViewController&,
                                                                           ui::ViewController& page) override;
    std::shared_ptr<ui::ViewController> viewControllerAfterViewController(ui::PageViewController&,
                                                                          ui::ViewController& page) override;
    long presentationCountForPageViewController(ui::PageViewController&) override { return 2; }
    long presentationIndexForPageViewController(ui::PageViewController&) override { return 0; }
    void didFinishAnimating(ui::PageViewController& pageController, bool finished,
                            const std::vector<std::shared_ptr<ui::ViewController>>& previousViewControllers,
                            bool completed) override;

    // A loaded or failed ad changes nothing; the container presents the ad's modal views.
    ui::ViewController* viewControllerForPresentingModalView() override { return this; }

    const std::shared_ptr<ads::BannerView>& adView() const { return adView_; }
    void setAdView(std::shared_ptr<ads::BannerView> adView) { adView_ = std::move(adView); }
    const std::shared_ptr<ui::PageViewController>& pageController() const { return pageController_; }
    void setPageController(std::shared_ptr<ui::PageViewController> controller) {
        pageController_ = std::move(controller);
    }
    const std::map<std::string, std::shared_ptr<masterViewController>>& controllers() const { return controllers_; }
    void setControllers(std::map<std::string, std::shared_ptr<masterViewController>> controllers) {
        controllers_ = std::move(controllers);
    }
    const std::shared_ptr<ui::ImageView>& arrowLeft() const { return arrowLeft_; }
    const std::shared_ptr<ui::ImageView>& arrowRight() const { return arrowRight_; }

    // Forgets the shared instance: for tests, which start each case from a fresh process state.
    static void resetSharedInstance();

private:
    void createArrows();
    void embedPageController();

    std::shared_ptr<ui::ImageView> arrowLeft_;
    std::shared_ptr<ui::ImageView> arrowRight_;
    std::shared_ptr<ads::BannerView> adView_;
    std::shared_ptr<ui::PageViewController> pageController_;
    std::map<std::string, std::shared_ptr<masterViewController>> controllers_;
};
