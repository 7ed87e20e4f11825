#include "app/screens/masterViewController.h"

#include "app/screens/lifeViewController.h"
#include "app/screens/mainView.h"

void masterViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::whiteColor());
    if (index_ == 0) {
        mView_ = std::make_shared<mainView>();
        embed(mView_);
    } else {
        lifeView_ = std::make_shared<lifeViewController>();
        embed(lifeView_);
    }
}

void masterViewController::embed(const std::shared_ptr<ui::ViewController>& screen) {
    // No frame is set: the screen lays itself out from the frame its view is made with.
    addChildViewController(screen);
    view()->addSubview(screen->view());
    screen->didMoveToParentViewController(this);
}
