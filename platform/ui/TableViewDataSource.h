#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/IndexPath.h"

namespace ui {

class TableView;
class TableViewCell;

// What a table shows. The table holds its data source weakly (as a rule it is the screen that owns
// the table), so neither keeps the other alive. Every method has a default: one section, no rows,
// no cells, no titles.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual long numberOfSectionsInTableView(TableView&) { return 1; }
    virtual long numberOfRowsInSection(TableView&, long) { return 0; }
    // A null cell leaves the row empty (the table's background shows through).
    virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, IndexPath) { return nullptr; }
    virtual std::optional<std::string> titleForHeaderInSection(TableView&, long) { return std::nullopt; }
    virtual std::optional<std::string> titleForFooterInSection(TableView&, long) { return std::nullopt; }
};

}  // namespace ui
