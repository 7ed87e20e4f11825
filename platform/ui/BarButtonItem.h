#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/View.h"

namespace ui {

enum class BarButtonItemStyle { Plain = 0, Bordered = 1, Done = 2 };

// An item of a navigation bar: a custom view (shown by the bar as its subview) or a title with an
// action. Items are shared; the bar that shows an item does not own its action's target.
class BarButtonItem {
public:
    using Action = std::function<void()>;

    // What the appearance proxy holds; items made afterwards start from it.
    struct Appearance {
        std::map<ControlState, TextAttributes> titleTextAttributes;
        void setTitleTextAttributes(const TextAttributes& attributes, ControlState state) {
            titleTextAttributes[state] = attributes;
        }
    };
    static Appearance& appearance();
    static void resetAppearance();

    BarButtonItem();
    static std::shared_ptr<BarButtonItem> initWithCustomView(std::shared_ptr<View> view);
    static std::shared_ptr<BarButtonItem> initWithTitle(const std::string& title, BarButtonItemStyle style,
                                                        Action action);

    std::shared_ptr<View> customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> view) { customView_ = std::move(view); }
    const std::string& title() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }
    BarButtonItemStyle style() const { return style_; }
    void setStyle(BarButtonItemStyle style) { style_ = style; }
    void setAction(Action action) { action_ = std::move(action); }
    // Runs the action (a tap on a title item).
    void performAction();
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    std::optional<Color> tintColor() const { return tintColor_; }
    void setTintColor(std::optional<Color> color) { tintColor_ = color; }

    void setTitleTextAttributes(const TextAttributes& attributes, ControlState state);
    // The state's attributes, else the normal state's, else empty.
    TextAttributes titleTextAttributes(ControlState state) const;

private:
    std::shared_ptr<View> customView_;
    std::string title_;
    BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
    Action action_;
    bool enabled_ = true;
    std::optional<Color> tintColor_;
    std::map<ControlState, TextAttributes> titleTextAttributes_;
};

}  // namespace ui
