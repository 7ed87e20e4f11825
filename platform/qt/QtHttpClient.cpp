#include "platform/net/HttpClient.h"

#include <QObject>

#include "platform/foundation/RunLoop.h"
#include "platform/qt/QtNetExchange.h"
#include "platform/qt/QtNetworkThread.h"

namespace net {
namespace {

void hand(QtNetRequest request)
{
    // Shared so that the handlers are still here to report the failure when no thread runs it.
    auto shared = std::make_shared<QtNetRequest>(std::move(request));
    const bool running = QtNetworkThread::run(
        [shared](QObject& context) { QtNetExchange::start(std::move(*shared), context); });
    if (running || !foundation::RunLoop::hasMain())
        return;
    foundation::RunLoop::main().post([failure = std::move(shared->failure)] {
        if (failure)
            failure(HttpError{HttpError::Kind::unavailable, 0, "no Qt application"});
    });
}

}  // namespace

void HttpClient::get(const std::string& url, Success success, Failure failure) const
{
    hand(QtNetRequest{"GET", url, {}, *this, std::move(success), std::move(failure)});
}

void HttpClient::post(const std::string& url, const Parameters& parameters, Success success,
                      Failure failure) const
{
    hand(QtNetRequest{"POST", url, formEncoded(parameters), *this, std::move(success),
                      std::move(failure)});
}

}  // namespace net
