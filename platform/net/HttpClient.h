#pragma once

// Implemented in platform/net/HttpClient.cpp (form encoding, content types) and
// platform/qt/QtHttpClient.cpp (the requests, on QtNetwork).

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/net/SecurityPolicy.h"

namespace net {

struct HttpError {
    enum class Kind {
        transport,    // no connection, reset, refused, unsupported address
        untrusted,    // the server's certificate failed the security policy
        timedOut,     // no progress for the timeout interval
        status,       // a status outside 200 to 299
        contentType,  // a JSON answer of another content type
        malformed,    // a JSON answer that does not parse
        tooLarge,     // an answer over the size cap
        unavailable,  // the process has no Qt application to run the network on
    };
    Kind kind = Kind::transport;
    int statusCode = 0;  // the server's status when it sent one, else 0
    std::string description;
};

// An HTTP(S) client in the manner of the phone platform's usual networking library. Each call
// copies the client's settings into a request and returns at once; the work happens on the
// process's network thread, and exactly one of the two handlers later runs on the main run loop
// (never on the network thread). The client may be destroyed right after a call.
//
// Calls may come from any thread. A Qt application object must exist while requests run;
// without one every request fails with Kind::unavailable. Requests still running when that object
// is destroyed are dropped, and neither handler runs.
//
// Limits: a request fails (timedOut) when timeoutInterval seconds pass without progress. A kept
// answer (json, data) longer than maximumResponseSize bytes fails (tooLarge), announced or not.
// A discarded answer has no size cap, as nothing of it is kept, but must end within
// timeoutInterval seconds of its headers (timedOut otherwise), so that an endless body cannot
// hold a request for ever.
class HttpClient {
public:
    enum class ResponseSerialization {
        json,       // a JSON content type is required; the body is parsed (an object or an array)
        data,       // any content type; the body is handed over as a Value of type Data
        discarded,  // any content type; the body is read to its end and dropped, and the handler
                    // gets a null Value: only the status counts
    };

    using Success = std::function<void(const foundation::Value& responseObject)>;
    using Failure = std::function<void(const HttpError& error)>;
    // Form fields in the order they are sent.
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    static constexpr double defaultTimeoutInterval = 60.0;                  // seconds
    static constexpr std::size_t defaultMaximumResponseSize = 1024 * 1024;  // bytes

    SecurityPolicy securityPolicy = SecurityPolicy::defaultPolicy();
    ResponseSerialization responseSerialization = ResponseSerialization::json;
    // Seconds without any progress (connecting, sending, receiving) before the request fails.
    double timeoutInterval = defaultTimeoutInterval;
    // A longer kept answer is cut off and fails, whatever the server announces.
    std::size_t maximumResponseSize = defaultMaximumResponseSize;

    // Either handler may be empty.
    void get(const std::string& url, Success success, Failure failure) const;
    // A form POST ("application/x-www-form-urlencoded"; names and values percent-encoded).
    void post(const std::string& url, const Parameters& parameters, Success success, Failure failure) const;

    // Requests handed over whose handlers are not yet queued on the main loop, process-wide.
    static std::size_t requestsInFlight();
    // Blocks the calling thread until no request is in flight or seconds have passed; whether
    // none is. For programs on a manual main loop, which then run the queued handlers.
    static bool waitUntilIdle(double seconds);

    // The body of a form POST: name=value pairs joined by "&", every byte outside letters,
    // digits and "-._~" written as %XX.
    static std::string formEncoded(const Parameters& parameters);
    // "application/json", "text/json" or "text/javascript", in any case, parameters allowed
    // ("application/json; charset=utf-8").
    static bool isJsonContentType(std::string_view contentType);
};

}  // namespace net
