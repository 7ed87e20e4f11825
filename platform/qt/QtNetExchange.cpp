#include "platform/qt/QtNetExchange.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/foundation/Json.h"
#include "platform/net/CertificateNames.h"
#include "platform/qt/QtNetInFlight.h"
#include "platform/qt/QtNetworkThread.h"

namespace net {
namespace {

int milliseconds(double seconds) {
    const double clamped = std::clamp(seconds * 1000.0, 1.0, double(std::numeric_limits<int>::max()));
    return static_cast<int>(std::llround(clamped));
}

QList<QSslCertificate> certificatesFrom(const std::vector<std::string>& files) {
    QList<QSslCertificate> certificates;
    for (const std::string& file : files) {
        const QByteArray bytes(file.data(), qsizetype(file.size()));
        QList<QSslCertificate> found = QSslCertificate::fromData(bytes, QSsl::Pem);
        if (found.isEmpty()) found = QSslCertificate::fromData(bytes, QSsl::Der);
        for (const QSslCertificate& certificate : found)
            if (!certificate.isNull()) certificates.append(certificate);
    }
    return certificates;
}

bool isSuccessStatus(int status) { return status >= 200 && status <= 299; }

// The faults that only say that the chain found no self-signed anchor above it.
bool isMissingAnchorOnly(const QSslError& error) {
    switch (error.error()) {
        case QSslError::UnableToGetIssuerCertificate:
        case QSslError::UnableToGetLocalIssuerCertificate:
        case QSslError::UnableToVerifyFirstCertificate:
        case QSslError::SelfSignedCertificateInChain:
            return true;
        default:
            return false;
    }
}

bool isWithinDates(const QSslCertificate& certificate) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return !certificate.isNull() && certificate.effectiveDate() <= now && now <= certificate.expiryDate();
}

CertificateNames namesOf(const QSslCertificate& certificate) {
    CertificateNames names;
    const auto alternatives = certificate.subjectAlternativeNames();
    for (const QString& name : alternatives.values(QSsl::AlternativeNameEntryType::DnsEntry))
        names.dnsNames.push_back(name.toStdString());
    for (const QString& address : alternatives.values(QSsl::AlternativeNameEntryType::IpAddressEntry))
        names.ipAddresses.push_back(address.toStdString());
    for (const QString& name : certificate.subjectInfo(QSslCertificate::CommonName))
        names.commonNames.push_back(name.toStdString());
    return names;
}

}  // namespace

void QtNetExchange::start(QtNetRequest request, QObject& parent) {
    (new QtNetExchange(std::move(request), parent))->send();
}

QtNetExchange::QtNetExchange(QtNetRequest request, QObject& parent)
    : QObject(&parent),
      request_(std::move(request)),
      manager_(new QNetworkAccessManager(this)),
      timer_(new QTimer(this)),
      deadline_(new QTimer(this)) {
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this,
            [this] { fail(HttpError::Kind::timedOut, "no progress within the timeout"); });
    deadline_->setSingleShot(true);
    connect(deadline_, &QTimer::timeout, this,
            [this] { fail(HttpError::Kind::timedOut, "the answer did not end within the timeout"); });
}

void QtNetExchange::send() {
    const SecurityPolicy& policy = request_.client.securityPolicy;
    const QUrl url(QString::fromStdString(request_.url), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != "https" && scheme != "http"))
        return deliver(HttpError{HttpError::Kind::transport, 0, "not an http(s) address"}, {});
    if (scheme == "http" && policy.pinningMode != SecurityPolicy::PinningMode::none)
        return deliver(HttpError{HttpError::Kind::untrusted, 0, "pinning needs https"}, {});

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (scheme == "https")
        if (std::optional<HttpError> refused = configureTls(request)) return deliver(std::move(refused), {});
    const QByteArray body(request_.body.data(), qsizetype(request_.body.size()));
    if (request_.method == "POST") {
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        reply_ = manager_->post(request, body);
    } else {
        reply_ = manager_->get(request);
    }
    watch();
}

std::optional<HttpError> QtNetExchange::configureTls(QNetworkRequest& request) {
    const SecurityPolicy& policy = request_.client.securityPolicy;
    if (!policy.isSupported()) return HttpError{HttpError::Kind::untrusted, 0, "security policy not supported"};
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (policy.pinningMode == SecurityPolicy::PinningMode::certificate) {
        pinned_ = certificatesFrom(policy.pinnedCertificates);
        if (pinned_.isEmpty()) return HttpError{HttpError::Kind::untrusted, 0, "no pinned certificates"};
        // Replaces the system authorities and turns off their loading on demand.
        configuration.setCaCertificates(pinned_);
    }
    request.setSslConfiguration(configuration);
    return std::nullopt;
}

void QtNetExchange::watch() {
    const int timeout = milliseconds(request_.client.timeoutInterval);
    // The only bound on the response's headers, and one of time, not size: Qt 6.4 keeps the whole
    // header block in memory until its blank line, offers no limit on it and reports no progress
    // before it ends, so a server streaming one endless header line costs memory at the rate it
    // is read until this fires.
    timer_->start(timeout);
    const auto progressed = [this, timeout] { timer_->start(timeout); };
    connect(reply_, &QNetworkReply::uploadProgress, this, progressed);
    connect(reply_, &QNetworkReply::downloadProgress, this, progressed);
    // Any other certificate error ends the handshake.
    connect(reply_, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& errors) {
        if (endsAtPinnedCertificate(errors)) return reply_->ignoreSslErrors(errors);
        fail(HttpError::Kind::untrusted,
             errors.isEmpty() ? "certificate refused" : errors.first().errorString().toStdString());
    });
    connect(reply_, &QNetworkReply::encrypted, this, [this] {
        checkHostName();
        checkChain();
    });
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] { takeHeaders(); });
    connect(reply_, &QNetworkReply::readyRead, this, [this] { takeBody(); });
    connect(reply_, &QNetworkReply::finished, this, [this] { finish(); });
}

// TLS accepts only self-signed anchors, so a pinned certificate below the top of the chain (the
// server's own, or an intermediate) shows as a missing issuer above it. The chain is still trusted
// when that is its only fault and it ends at a pinned certificate within its dates: the server
// proved that it holds the key of its own certificate, and every certificate between that one and
// the pinned one was checked (signatures, dates, names and purposes report faults of their own,
// which stay fatal). The end of the chain is the server's certificate or the certificate that
// each fault names.
bool QtNetExchange::endsAtPinnedCertificate(const QList<QSslError>& errors) const {
    if (pinned_.isEmpty() || errors.isEmpty() || !std::all_of(errors.begin(), errors.end(), isMissingAnchorOnly))
        return false;
    const auto isUsablePin = [this](const QSslCertificate& certificate) {
        return pinned_.contains(certificate) && isWithinDates(certificate);
    };
    return isUsablePin(reply_->sslConfiguration().peerCertificate()) ||
           std::all_of(errors.begin(), errors.end(),
                       [&](const QSslError& error) { return isUsablePin(error.certificate()); });
}

// Qt's own check, which stays in force, also takes a matching common name beside alternative
// names for other hosts; this one does not. Both run before anything is sent.
void QtNetExchange::checkHostName() {
    const std::string host = reply_->url().host(QUrl::FullyEncoded).toStdString();
    if (!namesOf(reply_->sslConfiguration().peerCertificate()).matchHost(host))
        fail(HttpError::Kind::untrusted, "the certificate names other hosts");
}

void QtNetExchange::checkChain() {
    const SecurityPolicy& policy = request_.client.securityPolicy;
    if (policy.pinningMode != SecurityPolicy::PinningMode::certificate || !policy.validatesCertificateChain) return;
    for (const QSslCertificate& certificate : reply_->sslConfiguration().peerCertificateChain())
        if (!pinned_.contains(certificate))
            return fail(HttpError::Kind::untrusted, "a certificate of the chain is not pinned");
}

bool QtNetExchange::discardsBody() const {
    return request_.client.responseSerialization == HttpClient::ResponseSerialization::discarded;
}

void QtNetExchange::takeHeaders() {
    if (discardsBody()) {
        if (!deadline_->isActive()) deadline_->start(milliseconds(request_.client.timeoutInterval));
        return;
    }
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toULongLong() > request_.client.maximumResponseSize)
        fail(HttpError::Kind::tooLarge, "announced answer over the size cap");
}

void QtNetExchange::takeBody() {
    if (failure_) return;
    const QByteArray arrived = reply_->readAll();
    if (discardsBody()) return;
    body_.append(arrived);
    if (std::size_t(body_.size()) > request_.client.maximumResponseSize)
        fail(HttpError::Kind::tooLarge, "answer over the size cap");
}

void QtNetExchange::fail(HttpError::Kind kind, const std::string& description) {
    if (failure_) return;
    failure_ = HttpError{kind, 0, description};
    body_.clear();
    if (reply_) reply_->abort();  // finished() follows, which delivers the failure
}

void QtNetExchange::finish() {
    timer_->stop();
    deadline_->stop();
    takeBody();
    std::optional<HttpError> error = failure_ ? failure_ : bodyError();
    foundation::Value object = error ? foundation::Value() : responseObject(error);
    deliver(std::move(error), std::move(object));
}

std::optional<HttpError> QtNetExchange::bodyError() const {
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const std::string reason = reply_->errorString().toStdString();
    if (status == 0) {
        const bool handshake = reply_->error() == QNetworkReply::SslHandshakeFailedError;
        return HttpError{handshake ? HttpError::Kind::untrusted : HttpError::Kind::transport, 0, reason};
    }
    if (!isSuccessStatus(status)) return HttpError{HttpError::Kind::status, status, "status " + std::to_string(status)};
    if (reply_->error() != QNetworkReply::NoError) return HttpError{HttpError::Kind::transport, status, reason};
    return std::nullopt;
}

foundation::Value QtNetExchange::responseObject(std::optional<HttpError>& error) const {
    if (discardsBody()) return {};
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (request_.client.responseSerialization == HttpClient::ResponseSerialization::data)
        return foundation::Value(foundation::Value::Bytes(body_.begin(), body_.end()));
    const QByteArray type = reply_->rawHeader("Content-Type");
    if (!HttpClient::isJsonContentType(std::string_view(type.constData(), std::size_t(type.size())))) {
        error = HttpError{HttpError::Kind::contentType, status, "not a JSON content type"};
        return {};
    }
    std::optional<foundation::Value> parsed =
        foundation::Json::parse(std::string_view(body_.constData(), std::size_t(body_.size())));
    if (!parsed) {
        error = HttpError{HttpError::Kind::malformed, status, "the answer is not JSON"};
        return {};
    }
    return std::move(*parsed);
}

QtNetExchange::~QtNetExchange() {
    if (!delivered_) QtNetInFlight::end(nullptr);
}

void QtNetExchange::deliver(std::optional<HttpError> error, foundation::Value object) {
    if (delivered_) return;
    delivered_ = true;
    deleteLater();
    // The handlers travel with the block, so that they are also destroyed on the main thread (here
    // instead, unrun, when no main loop is left to take them).
    QtNetInFlight::end([success = std::move(request_.success), failure = std::move(request_.failure),
                        error = std::move(error), object = std::move(object)] {
        if (error && failure)
            failure(*error);
        else if (!error && success)
            success(object);
    });
    // After this one, the thread may have nothing left to do.
    QMetaObject::invokeMethod(
        parent(), [] { QtNetworkThread::stopIfIdle(); }, Qt::QueuedConnection);
}

}  // namespace net
