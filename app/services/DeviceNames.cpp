/*
 * Maps machine identifiers to model names through a static table of rows, each pairing one name
 * with the identifiers that share it. The lookup and both counts go through one MachineTable built
 * over these rows. An identifier the table lacks comes back unchanged, so a caller always has
 * something to show.
 */
#include "app/services/DeviceNames.h"

#include <initializer_list>
#include <string_view>

#include "app/model/MachineTable.h"

namespace {

// Several identifiers can share one row (the iPhone 4 row lists three), so the identifier count
// and the name count can differ.
struct Row {
    std::string_view name;
    std::initializer_list<std::string_view> machines;
};

const Row rows[] = {
    {"iPhone 2G", {"iPhone1,1"}},
    {"iPhone 3G", {"iPhone1,2"}},
    {"iPhone 3Gs", {"iPhone2,1"}},
    {"iPhone 4", {"iPhone3,1", "iPhone3,2", "iPhone3,3"}},
    {"iPhone 4s", {"iPhone4,1"}},
    {"iPhone 5", {"iPhone5,1", "iPhone5,2"}},
    {"iPhone 5c", {"iPhone5,3", "iPhone5,4"}},
    {"iPhone 5s", {"iPhone6,1", "iPhone6,2"}},
    {"iPhone 6 Plus", {"iPhone7,1"}},
    {"iPhone 6", {"iPhone7,2"}},
    {"iPhone 6s", {"iPhone8,1"}},
    {"iPhone 6s Plus", {"iPhone8,2"}},
    {"iPhone SE", {"iPhone8,4"}},
    {"iPhone 7", {"iPhone9,1", "iPhone9,3"}},
    {"iPhone 7 Plus", {"iPhone9,2", "iPhone9,4"}},
    {"iPod Touch (1. Gen)", {"iPod1,1"}},
    {"iPod Touch (2. Gen)", {"iPod2,1"}},
    {"iPod Touch (3. Gen)", {"iPod3,1"}},
    {"iPod Touch (4. Gen)", {"iPod4,1"}},
    {"iPod Touch (5. Gen)", {"iPod5,1"}},
    {"iPod Touch (6. Gen)", {"iPod7,1"}},
    {"iPad", {"iPad1,1"}},
    {"iPad 3G", {"iPad1,2"}},
    {"iPad 2", {"iPad2,1", "iPad2,2", "iPad2,3", "iPad2,4"}},
    {"iPad Mini", {"iPad2,5", "iPad2,6", "iPad2,7"}},
    {"iPad 3", {"iPad3,1", "iPad3,2", "iPad3,3"}},
    {"iPad 4", {"iPad3,4", "iPad3,5", "iPad3,6"}},
    {"iPad Air", {"iPad4,1", "iPad4,2", "iPad4,3"}},
    {"iPad Mini 2", {"iPad4,4", "iPad4,5", "iPad4,6"}},
    {"iPad Air 2", {"iPad5,3", "iPad5,4"}},
    {"iPad Mini 3", {"iPad4,7", "iPad4,8", "iPad4,9"}},
    {"iPad Mini 4", {"iPad5,1", "iPad5,2"}},
    {"iPad Pro", {"iPad6,7", "iPad6,8"}},
    {"iPad Pro 9.7", {"iPad6,3", "iPad6,4"}},
    {"Simulator", {"i386", "x86_64"}},
};

const MachineTable<Row> table{rows};

}  // namespace

std::string DeviceNames::modelName(const std::string& machineId) {
    const Row* row = table.find(machineId);
    // For example, "iPad4,4" gives "iPad Mini 2", while an identifier in no row, such as
    // "iPhone10,1", is returned as it came.
    return row ? std::string(row->name) : machineId;
}

std::size_t DeviceNames::identifierCount() { return table.identifierCount(); }

std::size_t DeviceNames::nameCount() { return table.rowCount(); }
