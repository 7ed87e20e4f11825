#pragma once

#include <QBackingStore>
#include <QPointF>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

namespace ui {

class Window;

// The device's screen on the desktop: a window the size of the screen in points (times zoom)
// that shows the application's key window. Its size is fixed (equal minimum and maximum, which
// follow the screen when the device turns), so that the window manager offers no resizing. A
// click is a tap; a drag of at least swipeDistance points is a swipe in its main direction; the
// wheel scrolls the view under the pointer (wheelLine points per line of the desktop's wheel
// setting); "r" turns the device between portrait and landscape; "f" lays it face up and picks it
// up again (the interface stays as it is); Escape closes the window.
//
// Painting is pushed: the key window calls for a frame when something in it changed, and the
// frame repaints only its dirty region (clipped) into the backing store and flushes that region.
// While animations run they ask for the next frame by a single-shot timer; otherwise nothing
// wakes the process.
class QtScreenWindow : public QWindow {
public:
    static constexpr double swipeDistance = 30;
    static constexpr double wheelLine = 20;

    // zoom: window pixels per point (1 or 2). closed runs when the window is closed;
    // firstFrameShown once the first frame is on screen.
    QtScreenWindow(double zoom, std::function<void()> closed, std::function<void()> firstFrameShown = {});
    ~QtScreenWindow() override;

protected:
    bool event(QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The key window, which from now on calls this screen for its frames.
    std::shared_ptr<ui::Window> shownWindow();
    void paintFrame(bool whole);
    void fitToScreen();
    void rotateDevice();
    void flipDeviceFlat();
    void releasedAt(QPointF end);

    double zoom_;
    std::function<void()> closed_;
    std::function<void()> firstFrameShown_;
    QBackingStore backingStore_;
    QTimer animationTimer_;
    QPointF pressedAt_;
    std::weak_ptr<ui::Window> shown_;
};

}  // namespace ui
