#pragma once

// Implemented in platform/qt/QtNetLoopbackServer.cpp, on QSslServer.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace net {

// A small HTTPS server on 127.0.0.1 for tests and demonstrations: HTTP/1.1, one request per
// connection, canned answers from a handler. It runs on a thread of its own and needs a Qt
// application object, like the client.
class LoopbackServer {
public:
    struct Request {
        std::string method;
        std::string path;                            // with its query, as sent
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
    };
    struct Response {
        int status = 200;
        std::string contentType = "application/json";
        std::string body;
        bool answers = true;          // false: the connection stays open and silent
        bool announcesLength = true;  // false: no Content-Length; the body ends at the close
        bool repeatsBody = false;     // true: no Content-Length; the body is sent over and over
                                      // until the client goes
    };
    // Runs on the server's thread, once per complete request.
    using Handler = std::function<Response(const Request&)>;

    // Listens on a port that the system chooses, presenting the PEM certificate (with any
    // chain after it) and the PEM private key. Not listening when those cannot be read.
    LoopbackServer(const std::string& certificatePath, const std::string& keyPath, Handler handler);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool isListening() const { return port_ != 0; }
    int port() const { return port_; }
    // "https://127.0.0.1:<port>" followed by path.
    std::string url(const std::string& path) const;
    // The complete requests received so far, in order; callable from any thread.
    std::vector<Request> requests() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

}  // namespace net
