#pragma once

#include <string>

#include "platform/iokit/PowerSource.h"

namespace iokit {

// A power source described by a property list of its keys, served exactly as the file holds
// them. The file is read again on every copy, so it may be edited while a program runs; a
// missing, unreadable or non-dictionary file gives nothing.
class FixturePowerSource : public PowerSource {
public:
    explicit FixturePowerSource(std::string path);

    std::optional<foundation::Value::Dictionary> copyProperties() override;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace iokit
