#include "platform/qt/QtRunLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

namespace foundation {

namespace {

int milliseconds(double seconds) {
    const long long rounded = std::llround(std::clamp(seconds * 1000.0, 0.0, double(INT_MAX)));
    return static_cast<int>(rounded);
}

}  // namespace

struct QtRunLoop::Impl {
    struct Entry {
        QTimer* timer;           // a child of context
        int repeatMilliseconds;  // 0: fires once
        bool repeating = false;  // the first firing re-armed it at the repeat interval
        std::shared_ptr<Block> block;
    };

    // Timers and queued calls attach to this object, on the thread that made the loop.
    QObject context;
    QElapsedTimer clock;
    TimerId nextId = 1;
    std::map<TimerId, Entry> timers;

    void fire(TimerId id);
    void cancel(TimerId id);
};

void QtRunLoop::Impl::fire(TimerId id) {
    const auto found = timers.find(id);
    if (found == timers.end()) return;
    Entry& entry = found->second;
    // Held here: the block may cancel its own timer, which drops the entry.
    const std::shared_ptr<Block> block = entry.block;
    if (entry.repeatMilliseconds == 0) {
        cancel(id);
    } else if (!entry.repeating) {
        entry.repeating = true;
        entry.timer->start(entry.repeatMilliseconds);
    }
    (*block)();
}

void QtRunLoop::Impl::cancel(TimerId id) {
    const auto found = timers.find(id);
    if (found == timers.end()) return;
    found->second.timer->stop();
    // Not deleted here: it may be the timer whose signal is being delivered.
    found->second.timer->deleteLater();
    timers.erase(found);
}

QtRunLoop::QtRunLoop() : impl_(std::make_shared<Impl>()) { impl_->clock.start(); }

QtRunLoop::~QtRunLoop() = default;

double QtRunLoop::now() const { return static_cast<double>(impl_->clock.nsecsElapsed()) / 1e9; }

RunLoop::TimerId QtRunLoop::schedule(double delay, double repeatInterval, Block block) {
    const TimerId id = impl_->nextId++;
    const int repeat = repeatInterval > 0 ? std::max(milliseconds(repeatInterval), 1) : 0;
    auto* timer = new QTimer(&impl_->context);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(repeat == 0);
    impl_->timers.emplace(id, Impl::Entry{timer, repeat, false, std::make_shared<Block>(std::move(block))});
    QObject::connect(timer, &QTimer::timeout, &impl_->context, [weak = std::weak_ptr<Impl>(impl_), id] {
        if (const auto impl = weak.lock()) impl->fire(id);
    });
    timer->start(milliseconds(delay));
    return id;
}

void QtRunLoop::cancel(TimerId id) { impl_->cancel(id); }

void QtRunLoop::post(Block block) {
    QMetaObject::invokeMethod(
        &impl_->context,
        [weak = std::weak_ptr<Impl>(impl_), block = std::move(block)] {
            if (const auto impl = weak.lock()) block();
        },
        Qt::QueuedConnection);
}

int QtRunLoop::run() {
    if (!QCoreApplication::instance()) return 1;
    return QCoreApplication::exec();
}

void QtRunLoop::quit() {
    // Queued rather than direct: QCoreApplication::exit() before exec() would be lost.
    post([] { QCoreApplication::exit(0); });
}

void QtRunLoop::quitAfter(double seconds) {
    schedule(seconds, 0, [] { QCoreApplication::exit(0); });
}

struct QtRunLoop::ApplicationScope::Application {
    int argc = 1;
    char name[8] = "ampora";
    char* argv[2] = {name, nullptr};
    QCoreApplication application{argc, argv};  // keeps references to argc and argv
};

QtRunLoop::ApplicationScope::ApplicationScope() {
    if (!QCoreApplication::instance()) application_ = std::make_unique<Application>();
}

QtRunLoop::ApplicationScope::~ApplicationScope() = default;

}  // namespace foundation
