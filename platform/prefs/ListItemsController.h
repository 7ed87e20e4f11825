#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/prefs/Specifier.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace prefs {

class ListController;

// The page of a choice-list row: a navigation bar titled with the row's name (with a "Back" item)
// over a grouped table of the row's value titles, the present value checked. Choosing a value
// hands it to the row's setter through the list controller and dismisses the page; "Back"
// dismisses it unchanged. The list controller is held weakly: a page that outlives it does nothing.
class ListItemsController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    ListItemsController(std::shared_ptr<Specifier> specifier, std::weak_ptr<ListController> list);

    std::string className() const override { return "ListItemsController"; }
    const std::shared_ptr<Specifier>& specifier() const { return specifier_; }
    std::shared_ptr<ui::TableView> table() const { return table_; }
    std::shared_ptr<ui::NavigationBar> navigationBar() const { return bar_; }

    // Picks the value at index as a tap on its row would; false for an index out of range.
    bool chooseValueAtIndex(long index);
    void goBack();

    void loadView() override;
    long numberOfRowsInSection(ui::TableView&, long) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, ui::IndexPath path) override;
    std::optional<std::string> titleForFooterInSection(ui::TableView&, long) override;
    void didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath path) override;

private:
    std::shared_ptr<ui::NavigationBar> makeBar(double width);

    std::shared_ptr<Specifier> specifier_;
    std::weak_ptr<ListController> list_;
    std::shared_ptr<ui::TableView> table_;
    std::shared_ptr<ui::NavigationBar> bar_;
};

}  // namespace prefs
