#include "platform/ui/NavigationBar.h"

namespace ui {

NavigationBar::Appearance& NavigationBar::appearance() {
    static Appearance proxy;
    return proxy;
}

void NavigationBar::resetAppearance() { appearance() = Appearance{}; }

NavigationBar::NavigationBar(Rect frame) : View(frame) {
    const Appearance& proxy = appearance();
    titleTextAttributes_ = proxy.titleTextAttributes;
    barTintColor_ = proxy.barTintColor;
    backgroundImages_ = proxy.backgroundImages;
    shadowImage_ = proxy.shadowImage;
    if (proxy.tintColor) setTintColor(proxy.tintColor);
}

void NavigationBar::setItems(std::vector<std::shared_ptr<NavigationItem>> items, bool) {
    std::erase(items, nullptr);
    items_ = std::move(items);
    itemsChanged();
}

void NavigationBar::pushNavigationItem(std::shared_ptr<NavigationItem> item, bool) {
    if (!item) return;
    items_.push_back(std::move(item));
    itemsChanged();
}

std::shared_ptr<NavigationItem> NavigationBar::popNavigationItem(bool) {
    if (items_.empty()) return nullptr;
    auto top = items_.back();
    items_.pop_back();
    itemsChanged();
    return top;
}

std::shared_ptr<NavigationItem> NavigationBar::topItem() const { return items_.empty() ? nullptr : items_.back(); }

std::shared_ptr<NavigationItem> NavigationBar::backItem() const {
    return items_.size() < 2 ? nullptr : items_[items_.size() - 2];
}

void NavigationBar::setTitleTextAttributes(const TextAttributes& attributes) {
    titleTextAttributes_ = attributes;
    setNeedsDisplay();
}

std::shared_ptr<Image> NavigationBar::backgroundImage(BarMetrics metrics) const {
    auto it = backgroundImages_.find(metrics);
    return it == backgroundImages_.end() ? nullptr : it->second;
}

void NavigationBar::setBackgroundImage(std::shared_ptr<Image> image, BarMetrics metrics) {
    backgroundImages_[metrics] = std::move(image);
    setNeedsDisplay();
}

void NavigationBar::setShadowImage(std::shared_ptr<Image> image) {
    shadowImage_ = std::move(image);
    setNeedsDisplay();
}

void NavigationBar::setBarTintColor(std::optional<Color> color) {
    barTintColor_ = color;
    setNeedsDisplay();
}

void NavigationBar::setTranslucent(bool translucent) {
    translucent_ = translucent;
    setNeedsDisplay();
}

void NavigationBar::itemsChanged() {
    layoutSubviews();
    setNeedsDisplay();
}

void NavigationBar::layoutSubviews() {
    for (auto& view : itemViews_) {
        if (view->superview().get() == this) view->removeFromSuperview();
    }
    itemViews_.clear();
    if (auto top = topItem()) {
        placeItemView(top->leftBarButtonItem(), false);
        placeItemView(top->rightBarButtonItem(), true);
    }
}

void NavigationBar::placeItemView(const std::shared_ptr<BarButtonItem>& item, bool right) {
    auto view = item ? item->customView() : nullptr;
    if (!view) return;
    Rect bar = bounds();
    double margin = bar.width > 375 ? 20 : 16;
    Size size = view->frame().size();
    double x = right ? bar.width - margin - size.width : margin;
    view->setFrame({x, (bar.height - size.height) / 2, size.width, size.height});
    addSubview(view);
    itemViews_.push_back(view);
}

}  // namespace ui
