#pragma once

#include <QPointF>
#include <QRasterWindow>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

namespace ui {

class Window;

// The device's screen on the desktop: a window the size of the screen in points (times zoom)
// that shows the application's key window. A click is a tap; a drag of at least swipeDistance
// points is a swipe in its main direction; "r" turns the device between portrait and landscape;
// "f" lays it face up and picks it up again (the interface stays as it is); Escape closes the
// window.
//
// Painting follows changes: a light timer compares View::displayGeneration() with the generation
// last painted and asks for a repaint only when it moved, or while something animates on screen.
class QtScreenWindow : public QRasterWindow {
public:
    static constexpr double swipeDistance = 30;
    static constexpr int pollInterval = 33;  // milliseconds

    // zoom: window pixels per point (1 or 2). closed runs when the window is closed.
    QtScreenWindow(double zoom, std::function<void()> closed);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void poll();
    void fitToScreen();
    void rotateDevice();
    void flipDeviceFlat();
    void releasedAt(QPointF end);

    double zoom_;
    std::function<void()> closed_;
    QTimer timer_;
    QPointF pressedAt_;
    std::uint64_t paintedGeneration_ = 0;
};

}  // namespace ui
