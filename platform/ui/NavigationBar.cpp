/*
 * Draws a navigation bar over a stack of navigation items; the top item supplies the title and the
 * bar button items at each end. Each bar copies the shared appearance proxy once, in its
 * constructor, so later changes to appearance() reach only bars made afterwards. Every change to
 * the stack runs itemsChanged, which re-places the top item's custom views and marks the bar for
 * display. draw paints the background, then the shadow line, then the end items that have no view,
 * and sets the title between the ends.
 */
#include "platform/ui/NavigationBar.h"

#include <algorithm>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ViewDump.h"

namespace ui {

namespace {

// The default bar: near-white, see-through when translucent; its shadow a hairline under it.
const Color defaultBarColor = Color::colorWithWhite(0.97, 1);
// This is the default bar colour's alpha when translucent; opaque bars use 1.
constexpr double translucentAlpha = 0.92;
const Color defaultShadowColor = Color::colorWithWhite(0, 0.3);
constexpr double hairline = 0.5;
// Room kept between the title and the items at the bar's ends.
constexpr double titleGap = 8;
const Font itemFont = Font::systemFontOfSize(17);

}  // namespace

// A function-local static, made on first use and shared by every bar.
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
    // Without a proxy tint, the view's own tint is left as it is.
    if (proxy.tintColor) setTintColor(proxy.tintColor);
}

// Null items are dropped, so topItem and backItem never return a null entry from the list. The
// animated flag is not used.
void NavigationBar::setItems(std::vector<std::shared_ptr<NavigationItem>> items, bool) {
    std::erase(items, nullptr);
    items_ = std::move(items);
    itemsChanged();
}

// A null item is ignored and causes no relayout.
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
    // This is the item under the top one, so it needs at least two items.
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
    // Storing null reads back as null through backgroundImage, the same as never setting one.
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
    // Only views still in this bar are removed; one moved elsewhere meanwhile stays where it is.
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
    double margin = itemMargin();
    Size size = view->frame().size();
    // On a bar 414 wide the margin is 20, so a 44-wide view on the right sits at x = 350, centred
    // vertically.
    double x = right ? bar.width - margin - size.width : margin;
    view->setFrame({x, (bar.height - size.height) / 2, size.width, size.height});
    addSubview(view);
    itemViews_.push_back(view);
}

double NavigationBar::itemMargin() const { return bounds().width > 375 ? 20 : 16; }

Font NavigationBar::titleFont() const { return titleTextAttributes_.font.value_or(Font::boldSystemFontOfSize(17)); }

Color NavigationBar::titleColor() const { return titleTextAttributes_.foregroundColor.value_or(Color::blackColor()); }

void NavigationBar::drawBackground(GraphicsContext& context) const {
    Rect b = bounds();
    // The order is a non-empty image, then the bar tint, then the default colour. A bar tint is
    // drawn as given, whatever translucent is set to.
    if (auto image = backgroundImage(BarMetrics::Default); image && !image->isEmpty()) {
        context.drawImage(*image, b);
    } else if (barTintColor_) {
        context.fillRect(b, *barTintColor_);
    } else {
        context.fillRect(b, defaultBarColor.colorWithAlphaComponent(translucent_ ? translucentAlpha : 1));
    }
}

// Drawn just below the bar, over whatever lies there.
void NavigationBar::drawShadowLine(GraphicsContext& context) const {
    Rect b = bounds();
    // With no shadow image, a hairline is drawn. An empty shadow image draws nothing, which hides
    // the line.
    if (!shadowImage_) {
        context.fillRect({b.x, b.maxY(), b.width, hairline}, defaultShadowColor);
    } else if (!shadowImage_->isEmpty()) {
        context.drawImage(*shadowImage_, {b.x, b.maxY(), b.width, shadowImage_->size().height});
    }
}

// Returns the width the item takes from its end of the bar, margin included.
double NavigationBar::drawTitleItem(GraphicsContext& context, const std::shared_ptr<BarButtonItem>& item,
                                    bool right) const {
    if (!item) return 0;
    double margin = itemMargin();
    // Custom views are placed in layoutSubviews and drawn as subviews, so only their width is
    // counted here.
    if (auto view = item->customView()) return margin + view->frame().width;
    Rect b = bounds();
    auto attributes = item->titleTextAttributes(ControlState::Normal);
    Font font = attributes.font.value_or(itemFont);
    // The colour comes from the item's attributes, else the item's tint, else the bar's tint.
    Color color = attributes.foregroundColor.value_or(item->tintColor().value_or(tintColor()));
    double width = context.measureText(item->title(), font).width;
    Rect rect{right ? b.maxX() - margin - width : b.x + margin, b.y, width, b.height};
    context.drawText(item->title(), rect, {font, color, right ? TextAlignment::Right : TextAlignment::Left});
    return margin + width;
}

void NavigationBar::draw(GraphicsContext& context) const {
    View::draw(context);
    drawBackground(context);
    drawShadowLine(context);
    auto top = topItem();
    if (!top) return;
    // Both ends reserve the wider end's width so the title stays centred. On a 320-wide bar with a
    // 40-wide left title and no right item, reserve is 16 + 40 = 56, then 64 with the gap, leaving
    // a title rectangle at x = 64, 192 wide.
    double reserve = std::max(drawTitleItem(context, top->leftBarButtonItem(), false),
                              drawTitleItem(context, top->rightBarButtonItem(), true));
    // With no end items this gives max(8, margin), which is the margin.
    reserve = std::max(reserve + titleGap, itemMargin());
    Rect b = bounds();
    Rect titleRect{b.x + reserve, b.y, b.width - 2 * reserve, b.height};
    // The shadow is drawn first so the title lands on top of it.
    if (auto shadow = titleTextAttributes_.shadow) {
        context.drawText(top->title(), titleRect.offsetBy(shadow->shadowOffset.width, shadow->shadowOffset.height),
                         {titleFont(), shadow->shadowColor, TextAlignment::Center});
    }
    context.drawText(top->title(), titleRect, {titleFont(), titleColor(), TextAlignment::Center});
}

void NavigationBar::describe(foundation::Value::Dictionary& entries) const {
    View::describe(entries);
    auto top = topItem();
    // With no top item, the text is empty.
    entries["text"] = top ? top->title() : std::string();
    entries["font"] = ViewDump::font(titleFont());
    entries["textColor"] = ViewDump::color(titleColor());
    if (barTintColor_) entries["barTintColor"] = ViewDump::color(*barTintColor_);
}

}  // namespace ui
