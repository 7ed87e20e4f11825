#include "platform/ui/AlertView.h"

#include <algorithm>

#include "platform/ui/AlertCenter.h"
#include "platform/ui/GraphicsContext.h"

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

// Side by side in index order (the cancel button, being first, on the left), or stacked with the
// cancel button at the bottom.
void drawButtons(GraphicsContext& context, const AlertView& alert, Rect area) {
    long count = alert.numberOfButtons();
    if (count <= 2) {
        double width = area.width / static_cast<double>(std::max(count, 1L));
        for (long i = 0; i < count; ++i) {
            Rect rect{area.x + width * static_cast<double>(i), area.y, width, area.height};
            if (i > 0) context.strokeLine({rect.x, rect.y}, {rect.x, rect.maxY()}, separatorColor, hairline);
            drawButton(context, alert.buttonTitleAtIndex(i), i == alert.cancelButtonIndex(), rect);
        }
        return;
    }
    std::vector<long> order;
    for (long i = 0; i < count; ++i) {
        if (i != alert.cancelButtonIndex()) order.push_back(i);
    }
    if (alert.cancelButtonIndex() >= 0) order.push_back(alert.cancelButtonIndex());
    for (std::size_t row = 0; row < order.size(); ++row) {
        Rect rect{area.x, area.y + buttonHeight * static_cast<double>(row), area.width, buttonHeight};
        drawButton(context, alert.buttonTitleAtIndex(order[row]), order[row] == alert.cancelButtonIndex(), rect);
    }
}

}  // namespace

AlertView::AlertView(std::string title, std::string message, const std::shared_ptr<AlertViewDelegate>& delegate,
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
    if (auto listener = delegate()) listener->clickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndex(index);
    return true;
}

void AlertView::dismissWithClickedButtonIndex(long index, bool) {
    if (!AlertCenter::shared().contains(*this)) return;
    auto self = weak_from_this().lock();
    if (auto listener = delegate()) listener->willDismissWithButtonIndex(*this, index);
    AlertCenter::shared().remove(*this);
    if (auto listener = delegate()) listener->didDismissWithButtonIndex(*this, index);
}

// A message too long for the screen is cut off at the buttons.
void AlertView::draw(GraphicsContext& context, Rect screen) const {
    context.fillRect(screen, dimColor);
    const Font titleFont = Font::boldSystemFontOfSize(17), messageFont = Font::systemFontOfSize(13);
    double textWidth = panelWidth - 2 * sidePadding;
    double titleHeight = title_.empty() ? 0 : context.measureText(title_, titleFont, textWidth).height;
    double messageHeight = message_.empty() ? 0 : context.measureText(message_, messageFont, textWidth).height;
    long count = numberOfButtons();
    double buttonsHeight = buttonHeight * static_cast<double>(count <= 2 ? std::min(count, 1L) : count);
    double gap = titleHeight > 0 && messageHeight > 0 ? titleGap : 0;
    double textHeight = topPadding + titleHeight + gap + messageHeight + bottomPadding;
    textHeight = std::min(textHeight, std::max(0.0, screen.height - 2 * screenMargin - buttonsHeight));
    Rect panel{screen.midX() - panelWidth / 2, screen.midY() - (textHeight + buttonsHeight) / 2, panelWidth,
               textHeight + buttonsHeight};
    context.fillRoundedRect(panel, cornerRadius, panelColor);
    context.save();
    context.clipToRect({panel.x, panel.y, panel.width, textHeight});
    Rect titleRect{panel.x + sidePadding, panel.y + topPadding, textWidth, titleHeight};
    context.drawText(title_, titleRect, {titleFont, Color::blackColor(), TextAlignment::Center, true});
    Rect messageRect{titleRect.x, titleRect.maxY() + gap, textWidth, messageHeight};
    context.drawText(message_, messageRect, {messageFont, Color::blackColor(), TextAlignment::Center, true});
    context.restore();
    drawButtons(context, *this, {panel.x, panel.y + textHeight, panel.width, buttonsHeight});
}

}  // namespace ui
