/*
 * Answers Qt's proxy queries from ProxyChoice, reading the environment again on each query. The
 * factory is installed as the application's factory at most once.
 */
#include "platform/qt/QtProxyFactory.h"

#include <mutex>

#include "platform/net/ProxyChoice.h"

namespace net {

void QtProxyFactory::install() {
    static std::once_flag installed;
    // Qt takes ownership of the factory. call_once keeps concurrent first requests from installing
    // two.
    std::call_once(installed, [] { QNetworkProxyFactory::setApplicationProxyFactory(new QtProxyFactory); });
}

QList<QNetworkProxy> QtProxyFactory::queryProxy(const QNetworkProxyQuery& query) {
    auto choice = ProxyChoice::forRequest(query.peerHostName().toStdString(), query.protocolTag().toStdString(),
                                          ProxyChoice::environment());
    // An explicit NoProxy tells Qt to connect directly.
    if (!choice) return {QNetworkProxy(QNetworkProxy::NoProxy)};
    // Any kind other than socks5 becomes an HTTP proxy.
    auto type = choice->kind == ProxyChoice::Kind::socks5 ? QNetworkProxy::Socks5Proxy : QNetworkProxy::HttpProxy;
    return {QNetworkProxy(type, QString::fromStdString(choice->host), static_cast<quint16>(choice->port),
                          QString::fromStdString(choice->user), QString::fromStdString(choice->password))};
}

}  // namespace net
