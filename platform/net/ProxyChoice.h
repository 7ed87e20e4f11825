#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace net {

// The proxy for a request, as Linux programs take it from the environment: https_proxy (or
// HTTPS_PROXY) for https, http_proxy for http (only in lower case: a web server may hand a
// request's "Proxy" header to its programs as HTTP_PROXY), all_proxy (or ALL_PROXY) for either;
// each an address such as "http://proxy:3128" or "socks5://proxy:1080", where a missing scheme
// means http and a missing port 80 (http) or 1080 (socks). no_proxy (or NO_PROXY) lists hosts and
// domain suffixes that go direct ("*" for all); loopback hosts always go direct.
struct ProxyChoice {
    enum class Kind { http, socks5 };
    using Variables = std::function<std::optional<std::string>(const char* name)>;

    Kind kind = Kind::http;
    std::string host;
    int port = 0;
    std::string user;
    std::string password;

    // Nothing: go direct.
    static std::optional<ProxyChoice> forRequest(std::string_view host, std::string_view scheme,
                                                 const Variables& variables);
    // The process's environment.
    static Variables environment();
};

}  // namespace net
