#pragma once

#include <string>

// The model names that the run-time screen shows for machine identifiers.
class DeviceNames {
public:
    // The name of the model, or the identifier itself when the model is unknown.
    static std::string modelName(const std::string& machineId);
    static std::size_t identifierCount();
    static std::size_t nameCount();
};
