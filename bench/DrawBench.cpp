// Drawing cost, in memory.
//   drawStatusScreen: one whole 375 x 667 frame at 2 pixels per point into a reused image (a bar
//     with its title and info button, ten rows of two labels, two gauges), next to the floor
//     drawEmptyScreen (clearing the same image and drawing nothing on it).
//   drawOneTick: a countdown label over the bar takes its next number and only what changed is
//     repainted, as in the window each second.
// Run: build/bench/DrawBench
#include <benchmark/benchmark.h>

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ProgressView.h"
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
        cell->addSubview(
            makeLabel({14, 11, 217, 20}, "Row title " + std::to_string(row), "Avenir-Heavy", 16, TextAlignment::Left));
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

// One second's work on the status screen: its countdown label takes the next number and the
// frame repaints what changed over the last one, as the desktop window does.
void drawOneTick(benchmark::State& state) {
    auto window = makeStatusScreen();
    auto label = makeLabel({21, 19, 40, 44}, "20", "Avenir-Black", 14, TextAlignment::Left);
    window->addSubview(label);
    RenderedImage image;
    renderFrameInto(*window, image, 2);
    int count = 20;
    for (auto _ : state) {
        count = count <= 1 ? 20 : count - 1;
        label->setText(std::to_string(count));
        benchmark::DoNotOptimize(renderFrameInto(*window, image, 2));
    }
}
BENCHMARK(drawOneTick)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
