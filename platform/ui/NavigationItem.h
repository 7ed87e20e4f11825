#pragma once

#include <memory>
#include <string>

#include "platform/ui/BarButtonItem.h"

namespace ui {

// What a navigation bar shows for one level: a title and the items at its two ends.
class NavigationItem {
public:
    NavigationItem() = default;
    explicit NavigationItem(std::string title) : title_(std::move(title)) {}

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    std::shared_ptr<BarButtonItem> rightBarButtonItem() const { return right_; }
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item);
    std::shared_ptr<BarButtonItem> leftBarButtonItem() const { return left_; }
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item);

private:
    void changed();

    std::string title_;
    std::shared_ptr<BarButtonItem> right_;
    std::shared_ptr<BarButtonItem> left_;
};

}  // namespace ui
