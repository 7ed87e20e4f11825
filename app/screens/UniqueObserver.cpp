/*
 * Removes the observer's registration before adding it again, so repeated calls for one name and
 * sender leave a single handler.
 */
#include "app/screens/UniqueObserver.h"

void addUniqueObserver(foundation::NotificationCenter&, const void* observer,
                       foundation::NotificationCenter::Handler handler, const std::string& name, const void* sender) {
    // Always the default centre, whichever centre was asked.
    auto& center = foundation::NotificationCenter::defaultCenter();
    center.removeObserver(observer, name, sender);
    center.addObserver(observer, name, sender, std::move(handler));
}
