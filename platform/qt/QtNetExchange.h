#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslError>

#include <optional>
#include <string>

#include "platform/net/HttpClient.h"

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QTimer;

namespace net {

// What one call on HttpClient asked for: its settings, copied at the call, and its handlers.
struct QtNetRequest {
    std::string method;  // "GET" or "POST"
    std::string url;
    std::string body;  // the encoded form of a POST
    HttpClient client;
    HttpClient::Success success;
    HttpClient::Failure failure;
};

// One request on the network thread, from sending to the hand-over of its result to the main run
// loop. It owns a network access manager of its own, so that no connection verified under one
// policy is ever reused under another, and deletes itself once it has finished.
class QtNetExchange : public QObject {
public:
    // Starts at once; parent is the network thread's context.
    static void start(QtNetRequest request, QObject& parent);
    // Dropped unfinished when the network thread stops: the handlers never run.
    ~QtNetExchange() override;

private:
    QtNetExchange(QtNetRequest request, QObject& parent);

    void send();
    void watch();
    std::optional<HttpError> configureTls(QNetworkRequest& request);
    bool endsAtPinnedCertificate(const QList<QSslError>& errors) const;
    void checkHostName();
    void checkChain();
    bool discardsBody() const;
    void takeHeaders();
    void takeBody();
    void finish();
    std::optional<HttpError> bodyError() const;
    foundation::Value responseObject(std::optional<HttpError>& error) const;
    void fail(HttpError::Kind kind, const std::string& description);
    void deliver(std::optional<HttpError> error, foundation::Value object);

    QtNetRequest request_;
    QNetworkAccessManager* manager_;
    QTimer* timer_;     // no progress within the timeout
    QTimer* deadline_;  // a discarded answer not ended within the timeout of its headers
    QNetworkReply* reply_ = nullptr;
    QList<QSslCertificate> pinned_;
    QByteArray body_;
    // The first reason to give up, set before the reply is aborted.
    std::optional<HttpError> failure_;
    bool delivered_ = false;
};

}  // namespace net
