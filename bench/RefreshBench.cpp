// One refresh of the battery model on the Linux battery backend, next to its floor: reading the
// battery's uevent file once and nothing else. Run: build/bench/RefreshBench
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/LaunchGlobals.h"
#include "app/model/batteryData.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/ManualRunLoop.h"
#include "platform/iokit/Registry.h"
#include "platform/iokit/SysfsPowerSource.h"

namespace fs = std::filesystem;

namespace {

// A laptop-like battery as the kernel shows it.
fs::path makeSysfsTree() {
    fs::path root = fs::temp_directory_path() / ("ampora-bench-" + std::to_string(::getpid()));
    fs::path battery = root / "BAT0";
    fs::create_directories(battery);
    std::ofstream(battery / "type") << "Battery\n";
    std::ofstream(battery / "uevent")
        << "POWER_SUPPLY_NAME=BAT0\nPOWER_SUPPLY_TYPE=Battery\n"
           "POWER_SUPPLY_STATUS=Discharging\nPOWER_SUPPLY_PRESENT=1\nPOWER_SUPPLY_TECHNOLOGY=Li-ion\n"
           "POWER_SUPPLY_CYCLE_COUNT=212\nPOWER_SUPPLY_VOLTAGE_MIN_DESIGN=3850000\n"
           "POWER_SUPPLY_VOLTAGE_NOW=3912000\nPOWER_SUPPLY_CURRENT_NOW=812000\n"
           "POWER_SUPPLY_CHARGE_FULL_DESIGN=1810000\nPOWER_SUPPLY_CHARGE_FULL=1702000\n"
           "POWER_SUPPLY_CHARGE_NOW=1203000\nPOWER_SUPPLY_CAPACITY=70\nPOWER_SUPPLY_TEMP=305\n"
           "POWER_SUPPLY_MODEL_NAME=Bench\nPOWER_SUPPLY_MANUFACTURER=Ampora\n"
           "POWER_SUPPLY_SERIAL_NUMBER=BENCH0001\n";
    return root;
}

struct Setup {
    Setup() : root(makeSysfsTree()) {
        foundation::RunLoop::setMain(&loop);
        deviceMachineId = "iPhone7,2";
        temperatureUnit = 1;
        iokit::Registry::installPowerSource(std::make_shared<iokit::SysfsPowerSource>(root.string()));
        model = std::make_unique<batteryData>();
    }
    ~Setup() {
        model.reset();
        foundation::RunLoop::setMain(nullptr);
        fs::remove_all(root);
    }
    fs::path root;
    foundation::ManualRunLoop loop;
    std::unique_ptr<batteryData> model;
};

Setup& setup() {
    static Setup instance;
    return instance;
}

void readUeventOnce(benchmark::State& state) {
    const std::string path = (setup().root / "BAT0" / "uevent").string();
    char buffer[4096];
    for (auto _ : state) {
        int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ssize_t size = ::read(file, buffer, sizeof buffer);
        ::close(file);
        benchmark::DoNotOptimize(size);
    }
}
BENCHMARK(readUeventOnce);

void refreshBatteryModel(benchmark::State& state) {
    batteryData& model = *setup().model;
    for (auto _ : state) {
        model.updateData();
        benchmark::DoNotOptimize(model.curAmpora());
    }
}
BENCHMARK(refreshBatteryModel);

}  // namespace

BENCHMARK_MAIN();
