#include "platform/ui/AlertView.h"

#include "platform/ui/AlertCenter.h"

namespace ui {

AlertView::AlertView(std::string title, std::string message, AlertViewDelegate* delegate,
                     const std::string& cancelButtonTitle, std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)), message_(std::move(message)), delegate_(delegate) {
    if (!cancelButtonTitle.empty()) cancelButtonIndex_ = addButtonWithTitle(cancelButtonTitle);
    for (auto& other : otherButtonTitles) addButtonWithTitle(other);
}

long AlertView::addButtonWithTitle(const std::string& title) {
    buttonTitles_.push_back(title);
    return numberOfButtons() - 1;
}

std::string AlertView::buttonTitleAtIndex(long index) const {
    if (index < 0 || index >= numberOfButtons()) return {};
    return buttonTitles_[static_cast<std::size_t>(index)];
}

void AlertView::show() { AlertCenter::shared().enqueue(weak_from_this().lock()); }

bool AlertView::isVisible() const { return AlertCenter::shared().openAlert().get() == this; }

bool AlertView::pressButton(long index) {
    if (!isVisible() || index < 0 || index >= numberOfButtons()) return false;
    // The centre may hold the last reference, and the delegate may let go of its own.
    auto self = shared_from_this();
    if (delegate_) delegate_->clickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndex(index);
    return true;
}

void AlertView::dismissWithClickedButtonIndex(long index, bool) {
    if (!AlertCenter::shared().contains(*this)) return;
    auto self = weak_from_this().lock();
    if (delegate_) delegate_->willDismissWithButtonIndex(*this, index);
    AlertCenter::shared().remove(*this);
    if (delegate_) delegate_->didDismissWithButtonIndex(*this, index);
}

}  // namespace ui
