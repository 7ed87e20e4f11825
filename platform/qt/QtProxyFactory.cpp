#include "platform/qt/QtProxyFactory.h"

#include <QHostAddress>
#include <QUrl>

#include <mutex>

namespace net {

namespace {

QByteArray firstSet(const std::function<QByteArray(const char*)>& variable, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        QByteArray value = variable(name).trimmed();
        if (!value.isEmpty()) return value;
    }
    return {};
}

bool isLoopback(const QString& host) {
    QHostAddress address;
    if (address.setAddress(host)) return address.isLoopback();
    return host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0;
}

// no_proxy entries: "*", a host, or a domain suffix with or without its leading dot.
bool bypasses(const QString& host, const QByteArray& noProxy) {
    for (const QByteArray& raw : noProxy.split(',')) {
        QString entry = QString::fromUtf8(raw.trimmed()).toLower();
        if (entry == QLatin1String("*")) return true;
        if (entry.startsWith(QLatin1Char('.'))) entry.remove(0, 1);
        if (entry.isEmpty()) continue;
        if (host == entry || host.endsWith(QLatin1Char('.') + entry)) return true;
    }
    return false;
}

QNetworkProxy proxyFromAddress(const QByteArray& address) {
    QUrl url(QString::fromUtf8(address.contains("://") ? address : "http://" + address));
    QString scheme = url.scheme().toLower();
    QNetworkProxy::ProxyType type = scheme.startsWith(QLatin1String("socks5")) ? QNetworkProxy::Socks5Proxy
                                    : scheme == QLatin1String("http")         ? QNetworkProxy::HttpProxy
                                                                              : QNetworkProxy::NoProxy;
    if (type == QNetworkProxy::NoProxy || url.host().isEmpty()) return QNetworkProxy(QNetworkProxy::NoProxy);
    quint16 defaultPort = type == QNetworkProxy::Socks5Proxy ? 1080 : 80;
    return QNetworkProxy(type, url.host(), static_cast<quint16>(url.port(defaultPort)), url.userName(), url.password());
}

}  // namespace

void QtProxyFactory::install() {
    static std::once_flag installed;
    std::call_once(installed, [] { QNetworkProxyFactory::setApplicationProxyFactory(new QtProxyFactory); });
}

QNetworkProxy QtProxyFactory::proxyFor(const QString& host, const QString& scheme,
                                       const std::function<QByteArray(const char*)>& variable) {
    QString name = host.toLower();
    if (name.isEmpty() || isLoopback(name) || bypasses(name, firstSet(variable, {"no_proxy", "NO_PROXY"})))
        return QNetworkProxy(QNetworkProxy::NoProxy);
    // Only the lower-case http_proxy: a web server may pass a request's "Proxy" header on to its
    // programs as HTTP_PROXY.
    QByteArray address = scheme == QLatin1String("https") ? firstSet(variable, {"https_proxy", "HTTPS_PROXY"})
                                                          : firstSet(variable, {"http_proxy"});
    if (address.isEmpty()) address = firstSet(variable, {"all_proxy", "ALL_PROXY"});
    return address.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy) : proxyFromAddress(address);
}

QList<QNetworkProxy> QtProxyFactory::queryProxy(const QNetworkProxyQuery& query) {
    auto environment = [](const char* name) { return qgetenv(name); };
    return {proxyFor(query.peerHostName(), query.protocolTag().toLower(), environment)};
}

}  // namespace net
