#pragma once

#include <QNetworkProxyFactory>

#include <functional>

namespace net {

// Proxies as Linux programs take them from the environment: https_proxy (or HTTPS_PROXY) for
// https, http_proxy for http, all_proxy (or ALL_PROXY) for either, each an address such as
// "http://proxy:3128" or "socks5://proxy:1080" (a missing scheme means http); no_proxy lists
// hosts and domain suffixes that go direct ("*" for all). Loopback hosts always go direct.
//
// It stands in for Qt's system lookup, which on Linux asks libproxy and keeps a resolver thread
// and its plugins alive for the rest of the process.
class QtProxyFactory : public QNetworkProxyFactory {
public:
    // Makes this the application's proxy factory, once.
    static void install();

    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override;

    // The proxy for a host and scheme under the given variables (exposed for tests).
    static QNetworkProxy proxyFor(const QString& host, const QString& scheme,
                                  const std::function<QByteArray(const char*)>& variable);
};

}  // namespace net
