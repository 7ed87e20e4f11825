/*
 * Serves power-source properties from the property-list file at path_, reading it again on every
 * copy, so changes to the file show up on the next read.
 */
#include "platform/iokit/FixturePowerSource.h"

#include "platform/foundation/PropertyList.h"

namespace iokit {

FixturePowerSource::FixturePowerSource(std::string path) : path_(std::move(path)) {}

std::optional<foundation::Value::Dictionary> FixturePowerSource::copyProperties() {
    std::optional<foundation::Value> contents = foundation::PropertyList::readDictionary(path_);
    if (!contents) return std::nullopt;
    return contents->dictionary();
}

}  // namespace iokit
