#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/TableViewCell.h"

class batteryData;

// What the status screen's rows show, read from the battery model at the moment of asking: which
// value rows have something to show, a new cell for each row, and each row's explanation. Row 0
// is the charge gauge, row 1 the health gauge, row i from 2 on the value row of key i - 2.
class StatusRows {
public:
    struct Explanation {
        std::string title;
        std::string message;
    };

    // The model must outlive this object; the screen makes one per question.
    explicit StatusRows(const batteryData& model) : model_(model) {}

    // The keys of the value rows to list, in their fixed order.
    std::vector<std::string> keys() const;
    // A new cell for the row; null for a row beyond the keys.
    std::shared_ptr<ui::TableViewCell> cellForRow(long row, const std::vector<std::string>& keys) const;
    // Title and message of the row's explanation alert; nothing for a row beyond the keys.
    static std::optional<Explanation> explanationForRow(long row, const std::vector<std::string>& keys);

    // The colour of a temperature in degrees Celsius, whatever unit the text shows.
    static ui::Color temperatureColor(double celsius);
    // The text of key in the app's string table; a key without an entry gives the key.
    static std::string localized(const std::string& key);

private:
    std::shared_ptr<ui::TableViewCell> gaugeCell(long row) const;
    std::shared_ptr<ui::TableViewCell> valueCell(const std::string& key) const;

    const batteryData& model_;
};
