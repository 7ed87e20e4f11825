#include "platform/ui/NavigationItem.h"

#include "platform/ui/Window.h"

namespace ui {

// The bar showing the item draws it anew; the item does not know its bar.
void NavigationItem::changed() { Window::setNeedsDisplayOfAllWindows(); }

void NavigationItem::setTitle(const std::string& title) {
    title_ = title;
    changed();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    right_ = std::move(item);
    changed();
}

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    left_ = std::move(item);
    changed();
}

}  // namespace ui
