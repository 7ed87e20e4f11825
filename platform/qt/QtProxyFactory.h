#pragma once

#include <QNetworkProxyFactory>

namespace net {

// Qt's proxy factory on ProxyChoice: proxies from the environment. It stands in for Qt's system
// lookup, which on Linux asks libproxy and keeps a resolver thread and its plugins alive for the
// rest of the process.
class QtProxyFactory : public QNetworkProxyFactory {
public:
    // Makes this the application's proxy factory, once.
    static void install();

    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override;
};

}  // namespace net
