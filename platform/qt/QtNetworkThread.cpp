#include "platform/qt/QtNetworkThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSslSocket>
#include <QThread>

#include <future>
#include <memory>
#include <mutex>

namespace net {
namespace {

class NetworkThread : public QThread {
public:
    // Waits until the thread's context exists, so that callers can post to it at once.
    void startAndWait()
    {
        std::future<void> ready = started_.get_future();
        start();
        ready.wait();
    }

    QObject* context() const { return context_; }

protected:
    void run() override
    {
        QObject context;
        context_ = &context;
        // Loads the TLS backend before the first request, so that its process-wide state exists
        // before this thread's owner and outlives it at exit.
        QSslSocket::supportsSsl();
        started_.set_value();
        exec();
        context_ = nullptr;
    }

private:
    std::promise<void> started_;
    QObject* context_ = nullptr;
};

class Holder {
public:
    ~Holder() { stop(); }

    bool run(std::function<void(QObject&)>& work)
    {
        std::lock_guard lock(mutex_);
        QCoreApplication* application = QCoreApplication::instance();
        if (!application)
            return false;
        if (!thread_ || application_ != application)
            startLocked(application);
        QObject* context = thread_->context();
        QMetaObject::invokeMethod(
            context, [context, work = std::move(work)] { work(*context); }, Qt::QueuedConnection);
        return true;
    }

    void stop()
    {
        std::unique_ptr<NetworkThread> thread;
        {
            std::lock_guard lock(mutex_);
            thread = std::move(thread_);
            application_ = nullptr;
        }
        if (!thread)
            return;
        thread->quit();
        thread->wait();
    }

private:
    void startLocked(QCoreApplication* application)
    {
        if (thread_) {
            // The application it started under is gone; its loop may still run.
            thread_->quit();
            thread_->wait();
        }
        thread_ = std::make_unique<NetworkThread>();
        thread_->startAndWait();
        application_ = application;
        // A direct call, on the thread destroying the application: the thread must not outlive
        // the Qt state it uses.
        QObject::connect(application, &QObject::destroyed, [] { QtNetworkThread::stop(); });
    }

    std::mutex mutex_;
    std::unique_ptr<NetworkThread> thread_;
    QPointer<QCoreApplication> application_;
};

Holder& holder()
{
    static Holder instance;
    return instance;
}

}  // namespace

bool QtNetworkThread::run(std::function<void(QObject& context)> work)
{
    return holder().run(work);
}

void QtNetworkThread::stop()
{
    holder().stop();
}

}  // namespace net
