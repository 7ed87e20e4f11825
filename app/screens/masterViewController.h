#pragma once

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

class mainView;
class lifeViewController;

// A page of the phone container: hosts the status screen (page 0) or the run-time screen
// (page 1) as its one child, created when the page's view first loads.
class masterViewController : public ui::ViewController {
public:
    std::string className() const override { return "masterViewController"; }
    void viewDidLoad() override;

    long index() const { return index_; }
    void setIndex(long index) { index_ = index; }
    const std::shared_ptr<mainView>& mView() const { return mView_; }
    const std::shared_ptr<lifeViewController>& lifeView() const { return lifeView_; }

private:
    void embed(const std::shared_ptr<ui::ViewController>& screen);

    std::shared_ptr<mainView> mView_;
    std::shared_ptr<lifeViewController> lifeView_;
    long index_ = 0;  // set by the container before anyone can load the view
};
