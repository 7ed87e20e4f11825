#pragma once

#include <string>

#include "platform/foundation/Value.h"

// A property dictionary as one line of text, "Key=value" in key order, integers bare, reals with
// a trailing "r" and strings in quotes, so that a comparison failure shows every key and a real
// where an integer belongs does not pass.
std::string describeProperties(const foundation::Value::Dictionary& properties);
