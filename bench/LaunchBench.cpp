// Launch and idle cost of the app, each next to a bare window (a root controller whose view holds
// one label), with a copy of the app's bundle that names no server, so nothing goes out.
//   Launch to the first frame, headless: device profile, bundle, simulated battery, the delegate's
//     didFinishLaunching, the blocks it queued, the key window drawn into an image at 2 pixels per
//     point. Median of several launches in this process, each from fresh launch globals.
//   CPU time per idle second in a window (offscreen platform, Qt event loop, real time): the
//     status page, then the run-time page after a swipe, next to the bare window whose label
//     changes once a second (as the app's countdown does); repaints per second alongside.
// Run: build/bench/LaunchBench (about 20 seconds)
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/screens/masterViewController.h"
#include "app/screens/pageViewController.h"
#include "app/services/AppDelegate.h"
#include "app/services/LaunchGlobals.h"
#include "platform/foundation/BackgroundThread.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/GlobalQueue.h"
#include "platform/foundation/ManualRunLoop.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Timer.h"
#include "platform/iokit/Registry.h"
#include "platform/ui/ApplicationMain.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"

namespace fs = std::filesystem;

namespace {

constexpr int launches = 9;
// Window runs, in real seconds: the launch's own work is left out of the first figure, and the
// page transition's animation out of the second.
constexpr double settleSeconds = 1.0;
constexpr double measureSeconds = 5.0;
constexpr double swipeSettleSeconds = 1.0;

// The device root and the app's bundle without "AmporaNoticeHost" and "AmporaStatisticsHost".
struct Scratch {
    Scratch() : root(fs::temp_directory_path() / ("ampora-launchbench-" + std::to_string(::getpid())))
    {
        const fs::path source = fs::path(__FILE__).parent_path().parent_path() / "resources/Ampora.app";
        fs::remove_all(root);
        fs::create_directories(bundle());
        fs::copy(source, bundle(), fs::copy_options::recursive);
        auto info = foundation::PropertyList::readDictionary((source / "Info.plist").string());
        if (!info)
            throw std::runtime_error("no Info.plist in " + source.string());
        for (const char* key : {"AmporaNoticeHost", "AmporaStatisticsHost"})
            info->mutableDictionary().erase(key);
        foundation::PropertyList::writeAtomically(*info, (bundle() / "Info.plist").string());
    }
    ~Scratch() { fs::remove_all(root); }
    fs::path bundle() const { return root / "Ampora.app"; }

    fs::path root;
};

std::vector<std::string> deviceArguments(const Scratch& scratch)
{
    return {"LaunchBench", "--device", "iPhone7,2", "--battery", "simulated", "--root", (scratch.root / "device").string()};
}

// What each launch of the process starts from; the app keeps these for the whole run.
void resetLaunchGlobals()
{
    screenSizeClass = adDisabledFlag = temperatureUnit = 0;
    deviceMachineId.clear();
    deviceModelName.clear();
    sharedBatteryData.reset();
    pageViewController::resetSharedInstance();
}

class BareDelegate : public ui::ApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(ui::Application& application) override
    {
        auto label = std::make_shared<ui::Label>(ui::Rect{20, 40, 200, 30});
        label->setFont(ui::Font::fontWithName("Avenir-Black", 14));
        label->setText("0");
        auto root = std::make_shared<ui::ViewController>();
        root->view()->addSubview(label);
        window_ = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        window_->setBackgroundColor(ui::Color::whiteColor());
        window_->setRootViewController(root);
        window_->makeKeyAndVisible();
        application.setKeyWindow(window_);
        timer_ = foundation::Timer::scheduledTimer(1.0, true, [label, count = 0]() mutable {
            label->setText(std::to_string(++count));
        });
        return true;
    }
    std::shared_ptr<ui::Window> window() const override { return window_; }

private:
    std::shared_ptr<ui::Window> window_;
    std::unique_ptr<foundation::Timer> timer_;
};

// All threads of the process (std::clock is the process's CPU clock here).
double processCpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The device as ApplicationMain sets it up from the flags.
void prepareDevice(const Scratch& scratch)
{
    const auto parsed = foundation::DeviceProfile::fromArguments(deviceArguments(scratch));
    foundation::DeviceProfile::setCurrent(parsed.profile);
    foundation::Bundle::setMainPath(scratch.bundle().string());
    iokit::Registry::installPowerSource(iokit::Registry::makePowerSource(parsed.profile.battery));
    ui::Application::reset();
}

// Background work started by the launch ends on its loop, and the next launch starts afresh.
void endLaunch(foundation::ManualRunLoop& loop, std::shared_ptr<ui::ApplicationDelegate> delegate)
{
    foundation::GlobalQueue::shared().waitUntilIdle();
    foundation::BackgroundThread::waitUntilIdle(10);
    loop.runPending();
    auto& application = ui::Application::sharedApplication();
    application.terminate();
    application.setDelegate({});
    delegate.reset();
    resetLaunchGlobals();
    foundation::RunLoop::setMain(nullptr);
}

// The launch as ApplicationMain does it headless, up to the first picture; milliseconds.
template <class Delegate>
double launchToFirstFrame(const Scratch& scratch)
{
    foundation::ManualRunLoop loop;
    const double start = wallSeconds();
    prepareDevice(scratch);
    foundation::RunLoop::setMain(&loop);
    std::shared_ptr<ui::ApplicationDelegate> delegate = std::make_shared<Delegate>();
    auto& application = ui::Application::sharedApplication();
    application.setDelegate(delegate);
    application.finishLaunching();
    loop.runPending();
    const ui::RenderedImage frame = ui::renderToImage(*delegate->window(), 2);
    const double elapsed = (wallSeconds() - start) * 1000;
    benchmark::DoNotOptimize(frame.pixels.data());
    endLaunch(loop, std::move(delegate));
    return elapsed;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// App and bare launches alternate, so that drift on the machine touches both alike. The first of
// each, untimed, starts Qt and loads the fonts and images.
std::pair<double, double> measureLaunches(const Scratch& scratch)
{
    launchToFirstFrame<AppDelegate>(scratch);
    launchToFirstFrame<BareDelegate>(scratch);
    std::vector<double> app, bare;
    for (int i = 0; i < launches; ++i) {
        app.push_back(launchToFirstFrame<AppDelegate>(scratch));
        bare.push_back(launchToFirstFrame<BareDelegate>(scratch));
    }
    return {median(app), median(bare)};
}

struct Sample {
    double cpu, wall;
    std::uint64_t frames;
};

struct Rates {
    double cpuMsPerSecond, framesPerSecond;
};

Rates between(const Sample& from, const Sample& to)
{
    const double wall = to.wall - from.wall;
    return {(to.cpu - from.cpu) * 1000 / wall, static_cast<double>(to.frames - from.frames) / wall};
}

// The delegate, sampling the process at the given seconds after its launch.
template <class Delegate>
class Probed : public Delegate {
public:
    Probed(std::vector<double> moments, std::vector<Sample>& samples)
        : moments_(std::move(moments)), samples_(samples) {}

    bool didFinishLaunchingWithOptions(ui::Application& application) override
    {
        const bool launched = Delegate::didFinishLaunchingWithOptions(application);
        for (double moment : moments_) {
            probes_.push_back(foundation::Timer::scheduledTimer(moment, false, [this] {
                samples_.push_back({processCpuSeconds(), wallSeconds(), ui::ViewRenderer::framesRendered()});
            }));
        }
        return launched;
    }

private:
    std::vector<double> moments_;
    std::vector<Sample>& samples_;
    std::vector<std::unique_ptr<foundation::Timer>> probes_;
};

// The whole program in a window for runFor seconds; the samples its delegate took.
template <class Delegate>
std::vector<Sample> runWindow(const Scratch& scratch, std::vector<double> moments, double runFor,
                              const std::string& events)
{
    std::vector<std::string> arguments = deviceArguments(scratch);
    arguments.insert(arguments.end(), {"--run-for", std::to_string(runFor)});
    if (!events.empty()) {
        const fs::path file = scratch.root / "events.txt";
        std::ofstream(file) << events;
        arguments.insert(arguments.end(), {"--events", file.string()});
    }
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<Sample> samples;
    // A bad flag or events file ends the run at once, without samples.
    ui::ApplicationMain(static_cast<int>(arguments.size()), argv.data(), scratch.bundle().string(),
                        [&] { return std::make_shared<Probed<Delegate>>(moments, samples); });
    return samples;
}

// The index of the phone page on screen; -1 when no page is.
long shownPage()
{
    const auto& container = pageViewController::sharedInstance()->pageController();
    const auto& pages = container ? container->viewControllers() : ui::PageViewController::Pages{};
    auto page = pages.empty() ? nullptr : std::dynamic_pointer_cast<masterViewController>(pages.front());
    return page ? page->index() : -1;
}

struct IdleFigures {
    Rates status, runtime, bare;
};

IdleFigures measureIdleWindows(const Scratch& scratch)
{
    const double firstEnd = settleSeconds + measureSeconds;
    const double secondStart = firstEnd + swipeSettleSeconds;
    const std::string swipe = "at " + std::to_string(firstEnd + 0.01) + " swipe left\n";
    auto app = runWindow<AppDelegate>(scratch, {settleSeconds, firstEnd, secondStart, secondStart + measureSeconds},
                                      secondStart + measureSeconds + 0.2, swipe);
    if (shownPage() != 1)
        std::fprintf(stderr, "LaunchBench: the swipe did not reach the run-time page\n");
    resetLaunchGlobals();
    auto bare = runWindow<BareDelegate>(scratch, {settleSeconds, firstEnd}, firstEnd + 0.2, "");
    if (app.size() < 4 || bare.size() < 2)
        throw std::runtime_error("a window run ended before its samples");
    return {between(app[0], app[1]), between(app[2], app[3]), between(bare[0], bare[1])};
}

void printRow(const char* figure, double app, double bare)
{
    std::printf("%-44s %10.2f %12.2f %8.1f\n", figure, app, bare, bare > 0 ? app / bare : 0.0);
}

void run()
{
    Scratch scratch;
    const auto [launchApp, launchBare] = measureLaunches(scratch);
    const IdleFigures idle = measureIdleWindows(scratch);
    std::printf("LaunchBench on %u cores\n", std::thread::hardware_concurrency());
    std::printf("%-44s %10s %12s %8s\n", "figure", "app", "bare window", "ratio");
    const std::string title = "launch to first frame, median of " + std::to_string(launches) + " (ms)";
    printRow(title.c_str(), launchApp, launchBare);
    printRow("CPU per second, status page (ms/s)", idle.status.cpuMsPerSecond, idle.bare.cpuMsPerSecond);
    printRow("CPU per second, run-time page (ms/s)", idle.runtime.cpuMsPerSecond, idle.bare.cpuMsPerSecond);
    printRow("repaints per second, status page", idle.status.framesPerSecond, idle.bare.framesPerSecond);
    printRow("repaints per second, run-time page", idle.runtime.framesPerSecond, idle.bare.framesPerSecond);
}

}  // namespace

int main()
{
    // The figures are for the offscreen platform whatever the desktop offers.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    unsetenv("AMPORA_BUNDLE_DIR");
    try {
        run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "LaunchBench: %s\n", error.what());
        return 1;
    }
    return 0;
}
