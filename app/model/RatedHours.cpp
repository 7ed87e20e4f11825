/*
 * Looks up a device model's rated hours by exact machine identifier in a constant table, where
 * each row groups identifiers that share one set of ratings. A MachineTable over the rows does the
 * search and returns the first matching row, so an identifier listed twice would get its earlier
 * row's ratings.
 */
#include "app/model/RatedHours.h"

#include <initializer_list>

#include "app/model/MachineTable.h"

namespace {

// Each row's rating braces follow RatedHours's member order: gsm talk, umts talk, umts browsing,
// lte browsing, wifi browsing, video, audio, standby.
struct Row {
    std::initializer_list<std::string_view> machines;
    RatedHours hours;
};

// Published ratings per model; one row per group of identifiers that share them.
const Row rows[] = {
    {{"iPhone2,1"}, {12, 5, 5, 0, 9, 10, 30, 300}},
    {{"iPhone3,1", "iPhone3,2", "iPhone3,3"}, {14, 7, 6, 0, 10, 10, 40, 300}},
    {{"iPhone4,1"}, {14, 8, 6, 0, 9, 10, 40, 200}},
    {{"iPhone5,1", "iPhone5,2"}, {0, 8, 8, 8, 10, 10, 40, 225}},
    {{"iPhone5,3", "iPhone5,4", "iPhone6,1", "iPhone6,2"}, {0, 10, 8, 10, 10, 10, 40, 250}},
    {{"iPhone7,2"}, {0, 14, 10, 10, 11, 11, 50, 250}},
    {{"iPhone7,1"}, {0, 24, 12, 12, 12, 14, 80, 384}},
    {{"iPhone8,1"}, {0, 14, 10, 10, 11, 11, 50, 240}},
    {{"iPhone8,2"}, {0, 24, 12, 12, 12, 14, 80, 384}},
    {{"iPhone9,1", "iPhone9,3"}, {0, 14, 12, 12, 14, 13, 40, 240}},
    {{"iPhone9,2", "iPhone9,4"}, {0, 21, 13, 12, 15, 14, 60, 384}},
    {{"iPad1,1", "iPad1,2", "iPad2,1", "iPad2,2", "iPad2,3", "iPad2,4"}, {0, 0, 9, 0, 9, 10, 140, 720}},
    {{"iPad2,5", "iPad2,6", "iPad2,7", "iPad3,1", "iPad3,2", "iPad3,3", "iPad3,4", "iPad3,5", "iPad3,6", "iPad4,1",
      "iPad4,2", "iPad4,3", "iPad4,4", "iPad4,5", "iPad4,6"},
     {0, 0, 9, 9, 9, 10, 140, 720}},
    {{"iPad4,7", "iPad4,8", "iPad4,9", "iPad5,1", "iPad5,2", "iPad5,3", "iPad5,4", "iPad6,4", "iPad6,8"},
     {0, 0, 9, 9, 10, 10, 140, 720}},
    {{"iPad6,3", "iPad6,7"}, {0, 0, 0, 0, 10, 10, 140, 720}},
    {{"iPod1,1"}, {0, 0, 0, 0, 0, 5, 22, 0}},
    {{"iPod2,1"}, {0, 0, 0, 0, 0, 6, 36, 0}},
    {{"iPod3,1"}, {0, 0, 0, 0, 0, 6, 30, 0}},
    {{"iPod4,1"}, {0, 0, 0, 0, 0, 7, 40, 0}},
    {{"iPod5,1", "iPod7,1"}, {0, 0, 0, 0, 0, 8, 40, 0}},
};

// Built at namespace scope after rows, so its span covers the array that is already defined above
// it.
const MachineTable<Row> table{rows};

}  // namespace

// Same order as RatedHours::keys, which calculateAmpora pairs with these values index by index.
std::array<double, 8> RatedHours::values() const {
    return {gsmTalkTime, umtsTalkTime, umtsBrowsing, lteBrowsing, wifiBrowsing, video, audio, standby};
}

// The pointer is into the static table. A nullptr makes calculateAmpora keep its ratings
// unchanged.
const RatedHours* RatedHours::forMachine(std::string_view machineId) {
    const Row* row = table.find(machineId);
    return row ? &row->hours : nullptr;
}

// Counts listed identifiers, not rows: the table holds 57 identifiers in 20 rows.
std::size_t RatedHours::identifierCount() { return table.identifierCount(); }
