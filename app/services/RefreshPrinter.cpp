/*
 * Prints the shared battery model to standard output once at construction and again on each
 * batteryData update notification. The destructor removes the observer. The observer is registered
 * under this object's address, which is why copying is deleted.
 */
#include "app/services/RefreshPrinter.h"

#include <iostream>

#include "app/model/batteryData.h"
#include "app/services/LaunchGlobals.h"
#include "platform/foundation/NotificationCenter.h"

RefreshPrinter::RefreshPrinter()
{
    foundation::NotificationCenter::defaultCenter().addObserver(
        this, batteryData::updatedNotification, nullptr, [this](const foundation::Notification&) { print(); });
    print();
}

RefreshPrinter::~RefreshPrinter()
{
    foundation::NotificationCenter::defaultCenter().removeObserver(this);
}

void RefreshPrinter::print() const
{
    // Before the launch has created the shared model, there is nothing to print.
    if (!sharedBatteryData)
        return;
    const batteryData& battery = *sharedBatteryData;
    std::cout << deviceModelName << ": " << battery.currentCapacity() << "/" << battery.maxCapacity()
              << " mAh (design " << battery.designCapacity() << " mAh)\n";
    for (const auto& [key, text] : battery.curBatteryStats())
        std::cout << "  " << key << ": " << text << '\n';
    const auto rated = battery.ratedHours().values();
    for (std::size_t kind = 0; kind < rated.size(); ++kind) {
        // Only rated-hour kinds above zero get a line; each key comes from RatedHours::keys at the
        // same index.
        if (rated[kind] > 0) {
            const std::string key(RatedHours::keys[kind]);
            std::cout << "  " << key << ": " << battery.curAmpora().at(key) << " min\n";
        }
    }
    std::cout << std::flush;
}
