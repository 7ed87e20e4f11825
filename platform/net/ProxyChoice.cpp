#include "platform/net/ProxyChoice.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <initializer_list>

namespace net {

namespace {

std::string lower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

std::string firstSet(const ProxyChoice::Variables& variables, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (auto value = variables(name); value && !trimmed(*value).empty()) return std::string(trimmed(*value));
    }
    return {};
}

bool isLoopback(const std::string& host) {
    unsigned char address[16];
    std::string bare = host.size() > 1 && host.front() == '[' ? host.substr(1, host.size() - 2) : host;
    if (inet_pton(AF_INET, bare.c_str(), address) == 1) return address[0] == 127;
    if (inet_pton(AF_INET6, bare.c_str(), address) == 1) return bare == "::1";
    return host == "localhost" || host.ends_with(".localhost");
}

// Entries: "*", a host, or a domain suffix with or without its leading dot.
bool goesDirect(const std::string& host, std::string_view noProxy) {
    while (!noProxy.empty()) {
        std::size_t comma = noProxy.find(',');
        std::string entry = lower(trimmed(noProxy.substr(0, comma)));
        noProxy = comma == std::string_view::npos ? std::string_view() : noProxy.substr(comma + 1);
        if (entry == "*") return true;
        if (entry.starts_with('.')) entry.erase(0, 1);
        if (!entry.empty() && (host == entry || host.ends_with("." + entry))) return true;
    }
    return false;
}

// "scheme://user:password@host:port/", the scheme, the credentials, the port and the path optional.
std::optional<ProxyChoice> parseAddress(std::string_view address) {
    ProxyChoice choice;
    std::string scheme = "http";
    if (std::size_t separator = address.find("://"); separator != std::string_view::npos) {
        scheme = lower(address.substr(0, separator));
        address.remove_prefix(separator + 3);
    }
    if (scheme == "socks5" || scheme == "socks5h")
        choice.kind = ProxyChoice::Kind::socks5;
    else if (scheme != "http")
        return std::nullopt;
    address = address.substr(0, address.find('/'));
    if (std::size_t at = address.rfind('@'); at != std::string_view::npos) {
        std::string_view credentials = address.substr(0, at);
        std::size_t colon = credentials.find(':');
        choice.user = credentials.substr(0, colon);
        if (colon != std::string_view::npos) choice.password = credentials.substr(colon + 1);
        address.remove_prefix(at + 1);
    }
    std::size_t colon = address.rfind(':');
    bool hasPort = colon != std::string_view::npos && address.find(']', colon) == std::string_view::npos;
    choice.host = address.substr(0, hasPort ? colon : address.size());
    choice.port = choice.kind == ProxyChoice::Kind::socks5 ? 1080 : 80;
    if (hasPort) {
        std::string_view digits = address.substr(colon + 1);
        int port = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
        if (error != std::errc() || end != digits.data() + digits.size() || port < 1 || port > 65535)
            return std::nullopt;
        choice.port = port;
    }
    if (choice.host.empty()) return std::nullopt;
    return choice;
}

}  // namespace

std::optional<ProxyChoice> ProxyChoice::forRequest(std::string_view host, std::string_view scheme,
                                                   const Variables& variables) {
    std::string name = lower(host);
    if (name.empty() || isLoopback(name) || goesDirect(name, firstSet(variables, {"no_proxy", "NO_PROXY"})))
        return std::nullopt;
    std::string address = lower(scheme) == "https" ? firstSet(variables, {"https_proxy", "HTTPS_PROXY"})
                                                   : firstSet(variables, {"http_proxy"});
    if (address.empty()) address = firstSet(variables, {"all_proxy", "ALL_PROXY"});
    if (address.empty()) return std::nullopt;
    return parseAddress(address);
}

ProxyChoice::Variables ProxyChoice::environment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
}

}  // namespace net
