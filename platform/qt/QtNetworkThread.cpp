#include "platform/qt/QtNetworkThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSslSocket>
#include <QThread>

#include <memory>
#include <mutex>
#include <vector>

#include "platform/foundation/LaunchGate.h"
#include "platform/qt/QtNetInFlight.h"
#include "platform/qt/QtProxyFactory.h"

namespace net {
namespace {

using Work = std::function<void(QObject&)>;

// Runs work on its own event loop. Work handed over before the loop is up waits in a list that
// the thread takes when it starts, so that starting never makes the caller wait.
class NetworkThread : public QThread {
public:
    void hand(Work work) {
        std::lock_guard lock(mutex_);
        if (context_)
            post(std::move(work));
        else
            waiting_.push_back(std::move(work));
    }

protected:
    void run() override {
        QObject context;
        // Loads the TLS backend before the first request, so that its process-wide state exists
        // before this thread's owner and outlives it at exit.
        QSslSocket::supportsSsl();
        {
            std::lock_guard lock(mutex_);
            context_ = &context;
            for (Work& work : waiting_) post(std::move(work));
            waiting_.clear();
        }
        exec();
        std::lock_guard lock(mutex_);
        context_ = nullptr;
    }

private:
    void post(Work work) {
        QObject* context = context_;
        QMetaObject::invokeMethod(
            context, [context, work = std::move(work)] { work(*context); }, Qt::QueuedConnection);
    }

    std::mutex mutex_;
    QObject* context_ = nullptr;
    std::vector<Work> waiting_;
};

// The one network thread of the process: started for the first request once the launch gate is
// open, and stopped again when no request is left, so that no thread idles between the launch's
// two exchanges and after them. A thread that stops is joined outside the lock: while it winds
// down it may still call stopIfIdle().
class Holder {
public:
    ~Holder() { stop(); }

    bool run(Work& work) {
        if (!QCoreApplication::instance()) return false;
        if (!foundation::LaunchGate::isOpen()) {
            defer(std::move(work));
            return true;
        }
        std::unique_ptr<NetworkThread> retired;
        {
            std::lock_guard lock(mutex_);
            QCoreApplication* application = QCoreApplication::instance();
            if (!application) return false;
            if (!thread_ || stopping_ || application_ != application) retired = startLocked(application);
            thread_->hand(std::move(work));
        }
        finish(std::move(retired));
        return true;
    }

    bool isRunning() {
        std::lock_guard lock(mutex_);
        return thread_ && !stopping_ && !thread_->isFinished();
    }

    void stopIfIdle() {
        std::lock_guard lock(mutex_);
        if (!thread_ || stopping_ || QtNetInFlight::count() != 0) return;
        stopping_ = true;
        thread_->quit();
    }

    void stop() {
        std::unique_ptr<NetworkThread> thread;
        {
            std::lock_guard lock(mutex_);
            thread = std::move(thread_);
            application_ = nullptr;
            stopping_ = false;
        }
        finish(std::move(thread));
    }

private:
    static void finish(std::unique_ptr<NetworkThread> thread) {
        if (!thread) return;
        thread->quit();
        thread->wait();
    }

    // Hands work over through run() again once the gate opens, so that it finds the application
    // of that moment; without one it is dropped, as the program is ending.
    void defer(Work work) {
        auto held = std::make_shared<Work>(std::move(work));
        foundation::LaunchGate::whenOpen([this, held] { run(*held); });
    }

    // The thread it replaces, to be finished outside the lock.
    std::unique_ptr<NetworkThread> startLocked(QCoreApplication* application) {
        std::unique_ptr<NetworkThread> retired = std::move(thread_);
        QtProxyFactory::install();
        thread_ = std::make_unique<NetworkThread>();
        thread_->start();
        stopping_ = false;
        if (application_ != application) {
            application_ = application;
            // A direct call, on the thread destroying the application: the thread must not
            // outlive the Qt state it uses.
            QObject::connect(application, &QObject::destroyed, [] { QtNetworkThread::stop(); });
        }
        return retired;
    }

    std::mutex mutex_;
    std::unique_ptr<NetworkThread> thread_;
    QPointer<QCoreApplication> application_;
    bool stopping_ = false;
};

Holder& holder() {
    static Holder instance;
    return instance;
}

}  // namespace

bool QtNetworkThread::run(std::function<void(QObject& context)> work) { return holder().run(work); }

void QtNetworkThread::stopIfIdle() { holder().stopIfIdle(); }

void QtNetworkThread::stop() { holder().stop(); }

bool QtNetworkThread::isRunning() { return holder().isRunning(); }

}  // namespace net
