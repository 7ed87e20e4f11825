#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/View.h"

namespace ui {

enum class BarMetrics { Default = 0, Compact = 1 };

// A bar showing the top navigation item: its title in the middle (drawn with the title text
// attributes) and the custom views of its bar button items, which the bar places at its ends as
// subviews, vertically centred, 16 points in from the edge (20 on bars wider than 375 points).
// Changes to an item already on the bar show after the next setItems or setNeedsLayout. Items
// with a title and no custom view are drawn by the drawing layer and take no taps here.
class NavigationBar : public View {
public:
    // What the appearance proxy holds; bars made afterwards start from it.
    struct Appearance {
        TextAttributes titleTextAttributes;
        std::optional<Color> barTintColor;
        std::optional<Color> tintColor;
        std::map<BarMetrics, std::shared_ptr<Image>> backgroundImages;
        std::shared_ptr<Image> shadowImage;
        void setTitleTextAttributes(const TextAttributes& attributes) { titleTextAttributes = attributes; }
    };
    static Appearance& appearance();
    static void resetAppearance();

    // The platform's bar is 44 points high.
    NavigationBar() : NavigationBar(Rect{0, 0, 0, 44}) {}
    explicit NavigationBar(Rect frame);

    std::string className() const override { return "NavigationBar"; }
    // The background (the default metrics' image stretched, else the bar tint, else the
    // translucent default), the shadow line under the bottom edge, the top item's title centred
    // with the title attributes, and title items (those without a custom view) in the tint.
    void draw(GraphicsContext& context) const override;
    void describe(foundation::Value::Dictionary& entries) const override;
    // The title's font and colour when the attributes name none.
    Font titleFont() const;
    Color titleColor() const;

    const std::vector<std::shared_ptr<NavigationItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<NavigationItem>> items, bool animated = false);
    void pushNavigationItem(std::shared_ptr<NavigationItem> item, bool animated = false);
    std::shared_ptr<NavigationItem> popNavigationItem(bool animated = false);
    std::shared_ptr<NavigationItem> topItem() const;
    std::shared_ptr<NavigationItem> backItem() const;

    const TextAttributes& titleTextAttributes() const { return titleTextAttributes_; }
    void setTitleTextAttributes(const TextAttributes& attributes);
    // Null: the bar's own background (barTintColor, else the translucent default).
    std::shared_ptr<Image> backgroundImage(BarMetrics metrics) const;
    void setBackgroundImage(std::shared_ptr<Image> image, BarMetrics metrics);
    // Null: the default hairline under the bar; an empty image: no line.
    std::shared_ptr<Image> shadowImage() const { return shadowImage_; }
    void setShadowImage(std::shared_ptr<Image> image);
    std::optional<Color> barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<Color> color);
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent);

    // Places the top item's custom views.
    void layoutSubviews() override;

private:
    void drawBackground(GraphicsContext& context) const;
    void drawShadowLine(GraphicsContext& context) const;
    double drawTitleItem(GraphicsContext& context, const std::shared_ptr<BarButtonItem>& item, bool right) const;
    double itemMargin() const;
    void itemsChanged();
    void placeItemView(const std::shared_ptr<BarButtonItem>& item, bool right);

    std::vector<std::shared_ptr<NavigationItem>> items_;
    std::vector<std::shared_ptr<View>> itemViews_;
    TextAttributes titleTextAttributes_;
    std::map<BarMetrics, std::shared_ptr<Image>> backgroundImages_;
    std::shared_ptr<Image> shadowImage_;
    std::optional<Color> barTintColor_;
    bool translucent_ = true;
};

}  // namespace ui
