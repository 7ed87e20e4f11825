#pragma once

#include <string>

#include "platform/foundation/NotificationCenter.h"

// Registers observer for name and sender on the default centre, replacing whatever it had for
// that name and sender (with no sender: for that name at all), so that a screen registering each
// time it appears is called once per post. Registrations for other names stay.
void addUniqueObserver(foundation::NotificationCenter& center, const void* observer,
                       foundation::NotificationCenter::Handler handler, const std::string& name, const void* sender);
