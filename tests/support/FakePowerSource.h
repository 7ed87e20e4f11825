#pragma once

#include <optional>
#include <utility>

#include "platform/foundation/Value.h"
#include "platform/iokit/PowerSource.h"

// A power source whose properties the test sets; nothing means they cannot be copied.
class FakePowerSource : public iokit::PowerSource {
public:
    explicit FakePowerSource(std::optional<foundation::Value::Dictionary> properties = foundation::Value::Dictionary{})
        : properties(std::move(properties)) {}

    std::optional<foundation::Value::Dictionary> copyProperties() override { return properties; }

    std::optional<foundation::Value::Dictionary> properties;
};
