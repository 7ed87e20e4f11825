/*
 * Builds an alert's buttons, hands the alert to the AlertCenter to be shown, and works out one
 * layout that serves both drawing and hit-testing taps. pressButton and
 * dismissWithClickedButtonIndex call the delegate around taking the alert out of the centre, and
 * keep the alert alive while they do. draw and buttonIndexAt differ only in how they measure text.
 */
#include "platform/ui/AlertView.h"

#include <algorithm>

#include "platform/ui/AlertCenter.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextMetrics.h"

namespace ui {

namespace {

// The panel's measures, in points.
constexpr double panelWidth = 270;
constexpr double cornerRadius = 7;
constexpr double sidePadding = 16;
constexpr double topPadding = 20;
constexpr double titleGap = 4;
constexpr double bottomPadding = 20;
constexpr double buttonHeight = 44;
constexpr double screenMargin = 10;
constexpr double hairline = 0.5;
const Color dimColor = Color::colorWithWhite(0, 0.4);
const Color panelColor = Color::colorWithWhite(0.97, 1);
const Color separatorColor = Color::colorWithWhite(0.78, 1);

void drawButton(GraphicsContext& context, const std::string& title, bool cancel, Rect rect) {
    context.strokeLine({rect.x, rect.y}, {rect.maxX(), rect.y}, separatorColor, hairline);
    Font font = cancel ? Font::boldSystemFontOfSize(17) : Font::systemFontOfSize(17);
    context.drawText(title, rect.insetBy(sidePadding / 2, 0),
                     {font, Color::systemTintColor(), TextAlignment::Center, false, 13});
}

}  // namespace

AlertView::AlertView(std::string title, std::string message, const std::shared_ptr<AlertViewDelegate>& delegate,
                     const std::string& cancelButtonTitle, std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)), message_(std::move(message)), delegate_(delegate) {
    // An empty cancel title adds no button and leaves cancelButtonIndex_ at -1; otherwise the
    // cancel button is index 0.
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

// For an alert not owned by a shared_ptr, weak_from_this is empty and the lock yields null, which
// enqueue ignores.
void AlertView::show() { AlertCenter::shared().enqueue(weak_from_this().lock()); }

bool AlertView::isVisible() const { return AlertCenter::shared().openAlert().get() == this; }

bool AlertView::pressButton(long index) {
    if (!isVisible() || index < 0 || index >= numberOfButtons()) return false;
    // The centre may hold the last reference, and the delegate may let go of its own.
    auto self = shared_from_this();
    if (auto listener = delegate()) listener->clickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndex(index);
    return true;
}

void AlertView::dismissWithClickedButtonIndex(long index, bool) {
    if (!AlertCenter::shared().contains(*this)) return;
    // The centre's reference goes away in remove; this one keeps the alert alive through
    // didDismiss.
    auto self = weak_from_this().lock();
    if (auto listener = delegate()) listener->willDismissWithButtonIndex(*this, index);
    AlertCenter::shared().remove(*this);
    if (auto listener = delegate()) listener->didDismissWithButtonIndex(*this, index);
}

namespace {
Font titleFont() { return Font::boldSystemFontOfSize(17); }
Font messageFont() { return Font::systemFontOfSize(13); }
}  // namespace

// A message too long for the screen is cut off at the buttons. The buttons lie side by side in
// index order (the cancel button, being first, on the left), or stacked with the cancel button at
// the bottom.
AlertView::Layout AlertView::layout(Rect screen, const Measure& measure) const {
    Layout layout;
    double textWidth = panelWidth - 2 * sidePadding;
    // Text wraps at 270 - 2 × 16 = 238 points.
    double titleHeight = title_.empty() ? 0 : measure(title_, titleFont(), textWidth).height;
    double messageHeight = message_.empty() ? 0 : measure(message_, messageFont(), textWidth).height;
    long count = numberOfButtons();
    // One or two buttons share a single 44-point row and no buttons take none; three or more stack
    // one row each, so three buttons take 132.
    double buttonsHeight = buttonHeight * static_cast<double>(count <= 2 ? std::min(count, 1L) : count);
    double gap = titleHeight > 0 && messageHeight > 0 ? titleGap : 0;
    double textHeight = topPadding + titleHeight + gap + messageHeight + bottomPadding;
    // The text part is capped so that panel and buttons fit with a 10-point margin above and
    // below: a 480-point screen with three buttons allows 480 - 20 - 132 = 328. The cap is never
    // negative, and the buttons are never shrunk.
    textHeight = std::min(textHeight, std::max(0.0, screen.height - 2 * screenMargin - buttonsHeight));
    layout.panel = {screen.midX() - panelWidth / 2, screen.midY() - (textHeight + buttonsHeight) / 2, panelWidth,
                    textHeight + buttonsHeight};
    // textArea is what draw clips to; titleRect and messageRect keep their measured heights and
    // may run past it.
    layout.textArea = {layout.panel.x, layout.panel.y, layout.panel.width, textHeight};
    layout.titleRect = {layout.panel.x + sidePadding, layout.panel.y + topPadding, textWidth, titleHeight};
    layout.messageRect = {layout.titleRect.x, layout.titleRect.maxY() + gap, textWidth, messageHeight};
    Rect area{layout.panel.x, layout.panel.y + textHeight, layout.panel.width, buttonsHeight};
    if (count <= 2) {
        // max avoids dividing by zero when there are no buttons; two buttons get 135 points each.
        double width = area.width / static_cast<double>(std::max(count, 1L));
        for (long i = 0; i < count; ++i)
            layout.buttons.push_back({i, {area.x + width * static_cast<double>(i), area.y, width, area.height}});
        return layout;
    }
    // Stacked rows list the other buttons in index order, then the cancel button as the last row.
    std::vector<long> order;
    for (long i = 0; i < count; ++i) {
        if (i != cancelButtonIndex_) order.push_back(i);
    }
    if (cancelButtonIndex_ >= 0) order.push_back(cancelButtonIndex_);
    for (std::size_t row = 0; row < order.size(); ++row)
        layout.buttons.push_back(
            {order[row], {area.x, area.y + buttonHeight * static_cast<double>(row), area.width, buttonHeight}});
    return layout;
}

void AlertView::draw(GraphicsContext& context, Rect screen) const {
    context.fillRect(screen, dimColor);
    Layout shown = layout(screen, [&](const std::string& text, const Font& font, double width) {
        return context.measureText(text, font, width);
    });
    context.fillRoundedRect(shown.panel, cornerRadius, panelColor);
    context.save();
    // The clip cuts off text too tall for the cap where the buttons begin.
    context.clipToRect(shown.textArea);
    context.drawText(title_, shown.titleRect, {titleFont(), Color::blackColor(), TextAlignment::Center, true});
    context.drawText(message_, shown.messageRect, {messageFont(), Color::blackColor(), TextAlignment::Center, true});
    context.restore();
    bool sideBySide = numberOfButtons() <= 2;
    for (const auto& [index, rect] : shown.buttons) {
        // Each side-by-side button after the first gets a vertical hairline on its left edge,
        // which separates the pair.
        if (sideBySide && index > 0)
            context.strokeLine({rect.x, rect.y}, {rect.x, rect.maxY()}, separatorColor, hairline);
        drawButton(context, buttonTitleAtIndex(index), index == cancelButtonIndex_, rect);
    }
}

long AlertView::buttonIndexAt(Point point, Rect screen) const {
    // There is no drawing context here, so TextMetrics measures the texts; otherwise the layout is
    // built by the same steps draw uses.
    Layout shown = layout(screen, [](const std::string& text, const Font& font, double width) {
        return TextMetrics::measure(text, font, width);
    });
    for (const auto& [index, rect] : shown.buttons) {
        if (rect.contains(point)) return index;
    }
    return -1;
}

}  // namespace ui
