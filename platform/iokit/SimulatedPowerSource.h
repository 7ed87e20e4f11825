#pragma once

#include <string>

#include "platform/iokit/PowerSource.h"

namespace iokit {

// A believable phone battery for machines without one. Its design capacity is the model's, its
// full-charge capacity a worn 93 % of that. Starting at 80 % it drains to 5 %, charges back to
// full, rests there fully charged for a while and drains again, sped up so that every 20-second
// refresh shows a change (a full round takes under two hours).
//
// Like a real fuel gauge it updates every 20 seconds: each copy reports the state at the latest
// update, and "UpdateTime" is that update's time. The state is a pure function of the time
// elapsed since construction on foundation::Clock, so a virtual clock moves it deterministically.
class SimulatedPowerSource : public PowerSource {
public:
    static constexpr double gaugeInterval = 20;  // seconds between gauge updates
    static constexpr const char* serial = "C0XSIM0000000001";

    explicit SimulatedPowerSource(std::string machine);

    std::optional<foundation::Value::Dictionary> copyProperties() override;
    // The keys as they stand elapsed seconds after construction.
    foundation::Value::Dictionary propertiesAt(double elapsed) const;

    const std::string& machine() const { return machine_; }
    int designCapacity() const { return designCapacity_; }
    int fullChargeCapacity() const { return fullChargeCapacity_; }

    // mAh for a machine identifier such as "iPhone7,2"; a model not in the table gets 1810.
    static int designCapacityOfModel(const std::string& machine);

private:
    std::string machine_;
    int designCapacity_;
    int fullChargeCapacity_;
    double start_;  // seconds since 1970
};

}  // namespace iokit
