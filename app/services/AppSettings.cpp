/*
 * Reads the server settings from the main bundle's information dictionary and checks them. A host
 * is checked each time a URL is built from it. The fixed field's name and value are kept only as a
 * pair, each 32 lowercase hex digits. An invalid host yields an empty URL, which callers take as
 * no exchange.
 */
#include "app/services/AppSettings.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/Bundle.h"

namespace {

// An absent key or a non-string value gives an empty text, which every check here rejects.
std::string infoString(const char* key) {
    const foundation::Value value = foundation::Bundle::main().objectForInfoDictionaryKey(key);
    return value.isString() ? value.stringValue() : std::string();
}

bool isHostNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-'; }

bool isValidPort(const std::string& port) {
    // Digits only, no leading zero, at most five, so stoi cannot overflow: "8443" passes, "0443"
    // and "70000" fail.
    if (port.empty() || port.size() > 5 || port.front() == '0' ||
        !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return std::stoi(port) <= 65535;
}

}  // namespace

AppSettings AppSettings::fromMainBundle() {
    AppSettings settings;
    settings.noticeHost = infoString(noticeHostKey);
    settings.statisticsHost = infoString(statisticsHostKey);
    const std::string name = infoString(statisticsFieldNameKey);
    const std::string value = infoString(statisticsFieldValueKey);
    // Both stay empty unless both halves pass.
    if (isHexIdentifier(name) && isHexIdentifier(value)) {
        settings.statisticsFieldName = name;
        settings.statisticsFieldValue = value;
    }
    return settings;
}

std::string AppSettings::httpsUrl(const std::string& host, const std::string& path) {
    return isValidHost(host) ? "https://" + host + path : std::string();
}

bool AppSettings::isValidHost(const std::string& host) {
    // Everything after the first colon is the port, so a second colon lands in the port text and
    // fails the digit check.
    const std::size_t colon = host.find(':');
    const std::string name = host.substr(0, colon);
    if (name.empty() || name.front() == '.' || name.front() == '-' ||
        !std::all_of(name.begin(), name.end(), isHostNameCharacter))
        return false;
    return colon == std::string::npos || isValidPort(host.substr(colon + 1));
}

bool AppSettings::isHexIdentifier(const std::string& text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(),
                                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

net::HttpClient AppSettings::pinnedClient() {
    net::HttpClient client;
    client.securityPolicy = net::SecurityPolicy::policyWithPinningMode(net::SecurityPolicy::PinningMode::certificate);
    client.securityPolicy.allowInvalidCertificates = false;
    client.securityPolicy.validatesCertificateChain = false;
    return client;
}
