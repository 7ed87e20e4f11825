/*
 * Builds the choice page for a LinkList row: a root view holding a grouped table below a
 * navigation bar, both laid out from the main screen bounds. The table has one section with one
 * row per value of the row; a checkmark marks the value whose title key matches the list
 * controller's current getter reading. Choosing a row calls the list controller's setter and
 * reloadSpecifier, then dismisses the page. Every use of the list controller goes through the weak
 * pointer, so nothing is written once it is gone.
 */
#include "platform/prefs/ListItemsController.h"

#include "platform/prefs/ListController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"

namespace prefs {

namespace {

// The bar sits under the status bar, as on the platform.
constexpr double statusBarHeight = 20;
constexpr double barHeight = 44;

}  // namespace

ListItemsController::ListItemsController(std::shared_ptr<Specifier> specifier, std::weak_ptr<ListController> list)
    : specifier_(std::move(specifier)), list_(std::move(list)) {
    if (specifier_) setTitle(specifier_->name());
}

void ListItemsController::loadView() {
    const ui::Rect screen = ui::Screen::mainScreen().bounds();
    auto root = std::make_shared<ui::View>(screen);
    root->setBackgroundColor(ui::Color::groupTableViewBackgroundColor());
    // The table starts 64 points down and is 64 points shorter than the screen. On a
    // 480-point-high screen its height is 416.
    const double top = statusBarHeight + barHeight;
    table_ = std::make_shared<ui::TableView>(ui::Rect{0, top, screen.width, screen.height - top},
                                             ui::TableViewStyle::Grouped);
    table_->setBackgroundColor(ui::Color::groupTableViewBackgroundColor());
    table_->setDataSource(weakSelf(this));
    table_->setDelegate(weakSelf(this));
    root->addSubview(table_);

    bar_ = makeBar(screen.width);
    root->addSubview(bar_);
    setView(root);
}

std::shared_ptr<ui::NavigationBar> ListItemsController::makeBar(double width) {
    auto back = ui::Button::buttonWithType(ui::ButtonType::System);
    back->setTitle("Back");
    back->setFrame({0, 0, 60, 30});
    // Holds the page weakly, so a tap after the page is gone does nothing.
    auto dismiss = [page = weakSelf(this)] {
        if (auto shown = page.lock()) shown->dismissViewControllerAnimated(true);
    };
    back->addTarget(dismiss, ui::ControlEvent::TouchUpInside);
    // The item takes title() as it is when the bar is built, which is the row's name set in the
    // constructor.
    auto item = std::make_shared<ui::NavigationItem>(title());
    item->setLeftBarButtonItem(ui::BarButtonItem::initWithCustomView(back));
    auto bar = std::make_shared<ui::NavigationBar>(ui::Rect{0, statusBarHeight, width, barHeight});
    bar->setItems({item});
    return bar;
}

long ListItemsController::numberOfRowsInSection(ui::TableView&, long) {
    // A page without a specifier shows no rows.
    return specifier_ ? static_cast<long>(specifier_->values().size()) : 0;
}

std::shared_ptr<ui::TableViewCell> ListItemsController::cellForRowAtIndexPath(ui::TableView&, ui::IndexPath path) {
    // The row count is 0 without a specifier, so this bound check also keeps specifier_ from being
    // used when it is null.
    if (path.row < 0 || path.row >= numberOfRowsInSection(*table_, 0)) return nullptr;
    const foundation::Value& value = specifier_->values()[path.row];
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default);
    cell->textLabel()->setText(specifier_->titleForValue(value));
    auto list = list_.lock();
    // With no list controller, or no value read, no row gets a checkmark.
    const foundation::Value current = list ? list->performGetter(*specifier_) : foundation::Value();
    // Values are compared by their title key rather than as Values.
    if (!current.isNull() && Specifier::titleKey(current) == Specifier::titleKey(value)) {
        cell->setAccessoryType(ui::TableViewCellAccessoryType::Checkmark);
    }
    return cell;
}

std::optional<std::string> ListItemsController::titleForFooterInSection(ui::TableView&, long) {
    // The footer text comes from the row's "staticTextMessage" and must be a non-empty string.
    const foundation::Value footer = specifier_ ? specifier_->propertyForKey("staticTextMessage") : foundation::Value();
    if (!footer.isString() || footer.stringValue().empty()) return std::nullopt;
    return footer.stringValue();
}

void ListItemsController::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath path) { chooseValueAtIndex(path.row); }

bool ListItemsController::chooseValueAtIndex(long index) {
    if (!specifier_ || index < 0 || index >= static_cast<long>(specifier_->values().size())) return false;
    // Held: dismissal drops the presenter's reference to this page.
    auto self = shared_from_this();
    if (auto list = list_.lock()) {
        list->performSetter(*specifier_, specifier_->values()[index]);
        // Reloading after the setter lets the list page show the newly chosen value's title.
        list->reloadSpecifier(specifier_);
    }
    dismissViewControllerAnimated(true);
    return true;
}

void ListItemsController::goBack() { dismissViewControllerAnimated(true); }

}  // namespace prefs
