#include "platform/qt/QtScreenWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "platform/qt/EventPlayer.h"
#include "platform/qt/QtGraphicsContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"

namespace ui {

QtScreenWindow::QtScreenWindow(double zoom, std::function<void()> closed)
    : zoom_(zoom > 0 ? zoom : 1), closed_(std::move(closed)) {
    setTitle(QStringLiteral("Ampora"));
    fitToScreen();
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start(pollInterval);
}

void QtScreenWindow::fitToScreen() {
    Rect bounds = Screen::mainScreen().bounds();
    QSize size(static_cast<int>(std::ceil(bounds.width * zoom_)), static_cast<int>(std::ceil(bounds.height * zoom_)));
    if (this->size() != size) resize(size);
}

void QtScreenWindow::poll() {
    fitToScreen();
    auto window = EventPlayer::keyWindow();
    bool moving = window && ViewRenderer::needsContinuousRedraw(*window);
    if (moving || View::displayGeneration() != paintedGeneration_) update();
}

void QtScreenWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRect(QPoint(0, 0), size()), Qt::black);
    painter.scale(zoom_, zoom_);
    if (auto window = EventPlayer::keyWindow()) {
        window->layoutIfNeeded();
        QtGraphicsContext context(painter);
        ViewRenderer::renderWindow(*window, context);
    }
    // Read after the layout, whose changes this paint shows.
    paintedGeneration_ = View::displayGeneration();
}

void QtScreenWindow::mousePressEvent(QMouseEvent* event) { pressedAt_ = event->position() / zoom_; }

void QtScreenWindow::mouseReleaseEvent(QMouseEvent* event) { releasedAt(event->position() / zoom_); }

void QtScreenWindow::releasedAt(QPointF end) {
    auto window = EventPlayer::keyWindow();
    if (!window) return;
    QPointF delta = end - pressedAt_;
    Point start{pressedAt_.x(), pressedAt_.y()};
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
    bool portrait = isPortrait(Application::sharedApplication().statusBarOrientation());
    window->rotate(portrait ? InterfaceOrientation::LandscapeRight : InterfaceOrientation::Portrait);
    fitToScreen();
}

void QtScreenWindow::flipDeviceFlat() {
    auto& device = Device::currentDevice();
    auto upright = deviceOrientationFor(Application::sharedApplication().statusBarOrientation());
    device.setOrientation(device.orientation() == DeviceOrientation::FaceUp ? upright : DeviceOrientation::FaceUp);
}

void QtScreenWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) close();
    else if (event->key() == Qt::Key_R) rotateDevice();
    else if (event->key() == Qt::Key_F) flipDeviceFlat();
    else QRasterWindow::keyPressEvent(event);
}

bool QtScreenWindow::event(QEvent* event) {
    if (event->type() == QEvent::Close && closed_) closed_();
    return QRasterWindow::event(event);
}

}  // namespace ui
