#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// A table keyed by machine identifier (such as "iPhone7,2"), one row per group of identifiers that
// share a value. Row has a `machines` member listing its identifiers; the rows must outlive the
// table.
template <typename Row>
class MachineTable {
public:
    constexpr explicit MachineTable(std::span<const Row> rows) : rows_(rows) {}

    // The first row whose identifiers include machineId exactly (case-sensitive), or nullptr.
    const Row* find(std::string_view machineId) const {
        for (const Row& row : rows_) {
            for (std::string_view machine : row.machines) {
                if (machine == machineId) return &row;
            }
        }
        return nullptr;
    }

    std::size_t identifierCount() const {
        std::size_t count = 0;
        for (const Row& row : rows_) count += row.machines.size();
        return count;
    }

    std::size_t rowCount() const { return rows_.size(); }

private:
    std::span<const Row> rows_;
};
