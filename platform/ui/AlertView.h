#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace ui {

class AlertView;
class GraphicsContext;

// Every method has an empty default; index is the button's position (the cancel button first).
class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void clickedButtonAtIndex(AlertView&, long) {}
    virtual void willDismissWithButtonIndex(AlertView&, long) {}
    virtual void didDismissWithButtonIndex(AlertView&, long) {}
};

// A modal message with buttons, made with std::make_shared. Shown alerts are kept by the AlertCenter: one is open at a
// time, the others wait in the order they were shown. The delegate (none: null) is held weakly; once it has gone, a
// pressed button only closes the alert.
class AlertView : public std::enable_shared_from_this<AlertView> {
public:
    AlertView(std::string title, std::string message, const std::shared_ptr<AlertViewDelegate>& delegate,
              const std::string& cancelButtonTitle, std::vector<std::string> otherButtonTitles = {});

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }
    const std::string& message() const { return message_; }
    void setMessage(const std::string& message) { message_ = message; }
    std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { delegate_ = std::move(delegate); }
    long tag() const { return tag_; }
    void setTag(long tag) { tag_ = tag; }

    // The cancel button (when it has a title) comes first, then the others in order.
    long addButtonWithTitle(const std::string& title);
    long numberOfButtons() const { return static_cast<long>(buttonTitles_.size()); }
    // Empty for an index out of range.
    std::string buttonTitleAtIndex(long index) const;
    const std::vector<std::string>& buttonTitles() const { return buttonTitles_; }
    // -1 when there is none.
    long cancelButtonIndex() const { return cancelButtonIndex_; }

    // Hands the alert to the AlertCenter: it opens now, or after the alerts before it.
    void show();
    bool isVisible() const;
    // The user pressed a button: the delegate hears clickedButtonAtIndex, then the alert closes
    // as by dismissWithClickedButtonIndex. False (and nothing happens) unless the alert is open
    // and the index names a button.
    bool pressButton(long index);
    // Closes the alert (open or waiting) without a click: will/didDismiss with the index; an
    // alert the centre does not hold is left alone.
    void dismissWithClickedButtonIndex(long index, bool animated = true);

    // The open alert as the platform shows it over a screen of the given bounds: the screen dimmed,
    // a rounded panel 270 points wide in the middle with the bold title and the message, and the
    // buttons under them, side by side when there are two or fewer, else stacked with the cancel
    // button last; the cancel button's title is bold.
    void draw(GraphicsContext& context, Rect screen) const;
    // The button drawn at point over a screen of the given bounds, as a tap finds it; -1 for none.
    long buttonIndexAt(Point point, Rect screen) const;

private:
    using Measure = std::function<Size(const std::string& text, const Font& font, double wrapWidth)>;
    // Where draw puts the panel, the texts and the buttons (index and rectangle, in drawing order).
    struct Layout {
        Rect panel;
        Rect textArea;
        Rect titleRect;
        Rect messageRect;
        std::vector<std::pair<long, Rect>> buttons;
    };
    Layout layout(Rect screen, const Measure& measure) const;

    std::string title_;
    std::string message_;
    std::weak_ptr<AlertViewDelegate> delegate_;
    std::vector<std::string> buttonTitles_;
    long cancelButtonIndex_ = -1;
    long tag_ = 0;
};

}  // namespace ui
