// Drawing cost, headless and in a window.
//   drawStatusScreen: one 375 x 667 frame at 2 pixels per point into a reused image (a bar with
//     its title and info button, ten rows of two labels, two gauges), next to the floor
//     drawEmptyScreen (clearing the same image and drawing nothing on it).
//   windowWithOneChangePerSecond: process CPU time per second of a window (offscreen platform)
//     whose only change is a label that counts once a second, next to idleWindow; frames_per_s
//     counts the repaints.
// Run: build/bench/DrawBench
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ApplicationMain.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"

using namespace ui;

namespace {

const Color orange = Color::colorWithRed(1, 122.0 / 255, 31.0 / 255, 0.8);

std::shared_ptr<Label> makeLabel(Rect frame, const std::string& text, const char* font, double size,
                                 TextAlignment alignment) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setFont(Font::fontWithName(font, size));
    label->setTextAlignment(alignment);
    label->setAdjustsFontSizeToFitWidth(true);
    return label;
}

std::shared_ptr<NavigationBar> makeBar() {
    auto bar = std::make_shared<NavigationBar>(Rect{0, 20, 375, 44});
    ImageContext pixel({1, 1});
    pixel.setFillColor(orange);
    pixel.fillRect({0, 0, 1, 1});
    bar->setBackgroundImage(pixel.image(), BarMetrics::Default);
    bar->setShadowImage(std::make_shared<Image>());
    bar->setTitleTextAttributes({Font::fontWithName("Avenir-Heavy", 22), Color::whiteColor(), std::nullopt});
    auto item = std::make_shared<NavigationItem>("Ampora");
    auto info = Button::buttonWithType(ButtonType::InfoLight);
    info->setTintColor(Color::whiteColor());
    item->setRightBarButtonItem(BarButtonItem::initWithCustomView(info));
    bar->setItems({item});
    return bar;
}

// Ten rows under the bar; the first two carry gauges three points thick.
std::shared_ptr<View> makeRows() {
    auto table = std::make_shared<View>(Rect{0, 64, 375, 567});
    table->setClipsToBounds(true);
    double y = 0;
    for (int row = 0; row < 10; ++row) {
        double height = row < 2 ? 68 : 44;
        auto cell = std::make_shared<View>(Rect{0, y, 375, height});
        cell->setBackgroundColor(Color::whiteColor());
        cell->addSubview(makeLabel({14, 11, 217, 20}, "Row title " + std::to_string(row), "Avenir-Heavy", 16, TextAlignment::Left));
        cell->addSubview(makeLabel({231, 11, 130, 20}, "1520/1810 mAh", "Avenir-Medium", 14, TextAlignment::Right));
        if (row < 2) {
            auto bar = std::make_shared<ProgressView>();
            bar->setFrame({14, 48, 273, 9});
            bar->setProgress(0.84f);
            bar->setTransform(AffineTransform::makeScale(1, 3));
            bar->setProgressTintColor(Color::colorWithHue(0.3, 0.9, 0.9));
            bar->setTrackTintColor(Color::colorWithHue(0.3, 0.9, 0.9, 0.25));
            cell->addSubview(bar);
        }
        table->addSubview(cell);
        y += height;
    }
    return table;
}

std::shared_ptr<Window> makeStatusScreen() {
    auto window = std::make_shared<Window>(Rect{0, 0, 375, 667});
    window->setBackgroundColor(Color::whiteColor());
    window->setHidden(false);
    auto strip = std::make_shared<View>(Rect{0, 0, 375, 20});
    strip->setBackgroundColor(orange);
    window->addSubview(strip);
    window->addSubview(makeBar());
    window->addSubview(makeRows());
    return window;
}

void drawEmptyScreen(benchmark::State& state) {
    auto window = std::make_shared<Window>(Rect{0, 0, 375, 667});
    RenderedImage image;
    for (auto _ : state) benchmark::DoNotOptimize(renderInto(*window, image, 2));
}
BENCHMARK(drawEmptyScreen)->Unit(benchmark::kMillisecond);

void drawStatusScreen(benchmark::State& state) {
    auto window = makeStatusScreen();
    RenderedImage image;
    for (auto _ : state) benchmark::DoNotOptimize(renderInto(*window, image, 2));
}
BENCHMARK(drawStatusScreen)->Unit(benchmark::kMillisecond);

// The status screen in a window; with ticking, a label in it counts once a second.
class BenchDelegate : public ApplicationDelegate {
public:
    explicit BenchDelegate(bool ticking) : ticking_(ticking) {}
    bool didFinishLaunchingWithOptions(Application&) override {
        window_ = makeStatusScreen();
        window_->makeKeyAndVisible();
        auto label = makeLabel({21, 40, 40, 44}, "0", "Avenir-Black", 14, TextAlignment::Left);
        window_->addSubview(label);
        if (ticking_) {
            timer_ = foundation::Timer::scheduledTimer(1.0, true, [label, count = 0]() mutable {
                label->setText(std::to_string(++count));
            });
        }
        return true;
    }
    std::shared_ptr<Window> window() const override { return window_; }

private:
    bool ticking_;
    std::shared_ptr<Window> window_;
    std::unique_ptr<foundation::Timer> timer_;
};

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void runWindow(benchmark::State& state, bool ticking) {
    const double seconds = 5;
    auto root = std::filesystem::temp_directory_path() / ("ampora-drawbench-" + std::to_string(::getpid()));
    std::vector<std::string> arguments = {"DrawBench", "--run-for", std::to_string(seconds), "--battery", "simulated",
                                          "--root", root.string()};
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The app's bundle from the source tree (the drawing needs none of its resources).
    const std::string bundle = (std::filesystem::path(__FILE__).parent_path().parent_path() / "resources/Ampora.app").string();
    for (auto _ : state) {
        auto frames = ViewRenderer::framesRendered();
        double cpu = processCpuSeconds();
        auto start = std::chrono::steady_clock::now();
        ApplicationMain(static_cast<int>(arguments.size()), argv.data(), bundle,
                        [ticking] { return std::make_shared<BenchDelegate>(ticking); });
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["cpu_ms_per_s"] = (processCpuSeconds() - cpu) * 1000 / wall;
        state.counters["frames_per_s"] = static_cast<double>(ViewRenderer::framesRendered() - frames) / wall;
    }
    std::filesystem::remove_all(root);
}

void idleWindow(benchmark::State& state) { runWindow(state, false); }
BENCHMARK(idleWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

void windowWithOneChangePerSecond(benchmark::State& state) { runWindow(state, true); }
BENCHMARK(windowWithOneChangePerSecond)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // A window needs a display; the measurement wants none.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Starting Qt and loading the fonts happen once per process; neither figure should carry them.
    auto warmUp = makeStatusScreen();
    renderToImage(*warmUp, 2);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
