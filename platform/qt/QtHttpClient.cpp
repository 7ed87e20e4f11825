/*
 * Hands each GET or POST to the network thread as a QtNetRequest, counting it in flight from the
 * moment it is handed over. Once the thread runs the task, the exchange takes the request over; if
 * the queued task is dropped unrun, the Handover's destructor ends the count; if the thread
 * refuses the task, the count ends here with an unavailable error.
 */
#include "platform/net/HttpClient.h"

#include <QObject>

#include "platform/qt/QtNetExchange.h"
#include "platform/qt/QtNetInFlight.h"
#include "platform/qt/QtNetworkThread.h"

namespace net {
namespace {

// A request on its way to the network thread. Should the thread stop before it starts, it
// leaves the in-flight count when it goes.
struct Handover {
    QtNetRequest request;
    bool taken = false;

    ~Handover() {
        if (!taken) QtNetInFlight::end(nullptr);
    }
};

void hand(QtNetRequest request) {
    QtNetInFlight::begin();
    auto handover = std::make_shared<Handover>();
    handover->request = std::move(request);
    const bool running = QtNetworkThread::run([handover](QObject& context) {
        handover->taken = true;
        QtNetExchange::start(std::move(handover->request), context);
    });
    if (running) return;
    // Marked taken so that the Handover's destructor, run when the refused task is released, does
    // not end the count a second time.
    handover->taken = true;
    QtNetInFlight::end([failure = std::move(handover->request.failure)] {
        if (failure) failure(HttpError{HttpError::Kind::unavailable, 0, "no Qt application"});
    });
}

}  // namespace

void HttpClient::get(const std::string& url, Success success, Failure failure) const {
    hand(QtNetRequest{"GET", url, {}, *this, std::move(success), std::move(failure)});
}

void HttpClient::post(const std::string& url, const Parameters& parameters, Success success, Failure failure) const {
    hand(QtNetRequest{"POST", url, formEncoded(parameters), *this, std::move(success), std::move(failure)});
}

std::size_t HttpClient::requestsInFlight() { return QtNetInFlight::count(); }

bool HttpClient::waitUntilIdle(double seconds) { return QtNetInFlight::waitUntilIdle(seconds); }

}  // namespace net
