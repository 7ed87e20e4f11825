/*
 * Shows EventPlayer's key window in a raster QWindow that is fixed at the main screen's size times
 * zoom. Painting goes through paintFrame(). An exposure repaints everything. Update requests,
 * posted by the shown window's frame-wanted callback, and the animation timer repaint only the
 * region the frame reports. Press and release become a tap or a swipe, the wheel becomes a scroll,
 * and Escape, R and F close the window, rotate it and lay the device flat. Positions are divided
 * by zoom before they reach the window.
 */
#include "platform/qt/QtScreenWindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QWheelEvent>

#include <cmath>
#include <utility>

#include "platform/qt/EventPlayer.h"
#include "platform/qt/QtFramePainter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace ui {

// A zoom of 0 or less falls back to 1.
QtScreenWindow::QtScreenWindow(double zoom, std::function<void()> closed, std::function<void()> firstFrameShown)
    : zoom_(zoom > 0 ? zoom : 1),
      closed_(std::move(closed)),
      firstFrameShown_(std::move(firstFrameShown)),
      backingStore_(this) {
    setSurfaceType(QSurface::RasterSurface);
    fitToScreen();
    // Single-shot: each frame that asks for a next one re-arms it in paintFrame().
    animationTimer_.setSingleShot(true);
    animationTimer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&animationTimer_, &QTimer::timeout, [this] {
        if (isExposed()) paintFrame(false);
    });
}

QtScreenWindow::~QtScreenWindow() {
    // Clears the callback so that the shown window never posts to a destroyed object.
    if (auto window = shown_.lock()) window->setFrameWanted(nullptr);
}

// Moves the frame-wanted callback to the current key window, taking it from the one shown before.
std::shared_ptr<ui::Window> QtScreenWindow::shownWindow() {
    auto window = EventPlayer::keyWindow();
    if (window != shown_.lock()) {
        if (auto old = shown_.lock()) old->setFrameWanted(nullptr);
        shown_ = window;
        // Posted rather than requestUpdate(), whose timer would wake the process once more: the
        // frame is painted as soon as the work that asked for it (a tick, a tap) has run.
        if (window)
            window->setFrameWanted(
                [this] { QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority); });
    }
    return window;
}

void QtScreenWindow::fitToScreen() {
    Rect bounds = Screen::mainScreen().bounds();
    // Rounded up, so bounds of 320 by 480 at zoom 1.5 give 480 by 720, and a fractional size is
    // never cut short.
    QSize size(static_cast<int>(std::ceil(bounds.width * zoom_)), static_cast<int>(std::ceil(bounds.height * zoom_)));
    if (minimumSize() == size && maximumSize() == size && this->size() == size) return;
    // Turning the device swaps the sides: the old limits are lifted before the new are set.
    setMinimumSize(QSize(0, 0));
    setMaximumSize(size);
    setMinimumSize(size);
    resize(size);
}

void QtScreenWindow::paintFrame(bool whole) {
    auto window = shownWindow();
    fitToScreen();
    // A resized backing store holds nothing, so the whole window is painted.
    if (backingStore_.size() != size()) {
        backingStore_.resize(size());
        whole = true;
    }
    // The frame is taken on every paint, even a whole one, so that its region and next-frame delay
    // are used up.
    ui::Window::Frame frame = window ? window->takeFrame() : ui::Window::Frame{};
    QRegion region = whole ? QRegion(QRect(QPoint(0, 0), size())) : QtFramePainter::pixelRegion(frame.region, zoom_);
    if (!region.isEmpty()) {
        backingStore_.beginPaint(region);
        if (QPaintDevice* device = backingStore_.paintDevice())
            QtFramePainter::paint(window.get(), *device, zoom_, whole ? nullptr : &frame.region);
        backingStore_.endPaint();
        backingStore_.flush(region);
        // exchange() clears the callback, so it runs only after the first flush of a non-empty
        // region.
        if (auto shown = std::exchange(firstFrameShown_, nullptr)) shown();
    }
    // Rounded up to whole milliseconds: 0.0166 seconds waits 17.
    if (frame.nextFrameIn) animationTimer_.start(static_cast<int>(std::ceil(*frame.nextFrameIn * 1000)));
}

bool QtScreenWindow::event(QEvent* event) {
    // An update request is handled here and never passed on. A close runs closed_ before Qt
    // handles it.
    if (event->type() == QEvent::UpdateRequest) {
        if (isExposed()) paintFrame(false);
        return true;
    }
    if (event->type() == QEvent::Close && closed_) closed_();
    return QWindow::event(event);
}

void QtScreenWindow::exposeEvent(QExposeEvent*) {
    if (isExposed()) paintFrame(true);
}

void QtScreenWindow::resizeEvent(QResizeEvent*) { backingStore_.resize(size()); }

// Stored in points, like every position sent to the window.
void QtScreenWindow::mousePressEvent(QMouseEvent* event) { pressedAt_ = event->position() / zoom_; }

void QtScreenWindow::mouseReleaseEvent(QMouseEvent* event) { releasedAt(event->position() / zoom_); }

void QtScreenWindow::wheelEvent(QWheelEvent* event) {
    auto window = EventPlayer::keyWindow();
    if (!window) return;
    // A touchpad gives pixels; a wheel gives eighths of a degree, 120 to a notch. Turning it away
    // from the user shows what lies further up.
    const double points =
        event->pixelDelta().isNull()
            ? event->angleDelta().y() / 120.0 * QGuiApplication::styleHints()->wheelScrollLines() * wheelLine
            : event->pixelDelta().y() / zoom_;
    const QPointF at = event->position() / zoom_;
    if (points != 0) window->sendScroll({at.x(), at.y()}, -points);
    event->accept();
}

void QtScreenWindow::releasedAt(QPointF end) {
    auto window = EventPlayer::keyWindow();
    if (!window) return;
    QPointF delta = end - pressedAt_;
    Point start{pressedAt_.x(), pressedAt_.y()};
    // A movement shorter than swipeDistance is a tap at the press point. Otherwise the larger axis
    // picks the direction, and a tie goes to horizontal: a movement of (-30, 10) is a Left swipe.
    if (std::hypot(delta.x(), delta.y()) < swipeDistance) {
        window->sendTap(start);
    } else if (std::abs(delta.x()) >= std::abs(delta.y())) {
        window->sendSwipe(delta.x() < 0 ? SwipeDirection::Left : SwipeDirection::Right, start);
    } else {
        window->sendSwipe(delta.y() < 0 ? SwipeDirection::Up : SwipeDirection::Down, start);
    }
}

void QtScreenWindow::rotateDevice() {
    auto window = EventPlayer::keyWindow();
    if (!window) return;
    // Toggles between portrait and landscape right, judged by the status bar's orientation.
    bool portrait = isPortrait(Application::sharedApplication().statusBarOrientation());
    window->rotate(portrait ? InterfaceOrientation::LandscapeRight : InterfaceOrientation::Portrait);
}

void QtScreenWindow::flipDeviceFlat() {
    auto& device = Device::currentDevice();
    auto upright = deviceOrientationFor(Application::sharedApplication().statusBarOrientation());
    // Toggles between FaceUp and the upright orientation that matches the status bar.
    device.setOrientation(device.orientation() == DeviceOrientation::FaceUp ? upright : DeviceOrientation::FaceUp);
}

void QtScreenWindow::keyPressEvent(QKeyEvent* event) {
    // Keys other than these go to QWindow's own handling.
    if (event->key() == Qt::Key_Escape)
        close();
    else if (event->key() == Qt::Key_R)
        rotateDevice();
    else if (event->key() == Qt::Key_F)
        flipDeviceFlat();
    else
        QWindow::keyPressEvent(event);
}

}  // namespace ui
