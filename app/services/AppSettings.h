#pragma once

#include <string>

#include "platform/net/HttpClient.h"

// The server settings supplied with the app, read from the main bundle's information property
// list: the notice host, the statistics host and the fixed field that identifies the app to the
// statistics server. A host is a name or address with an optional ":port". A setting that is
// missing or malformed reads as empty, and the exchange that needs it does not take place.
//
// The fixed field's value is a credential of sorts: it goes to the statistics server and
// nowhere else (never into a log or a message).
class AppSettings {
public:
    static constexpr const char* noticeHostKey = "AmporaNoticeHost";
    static constexpr const char* statisticsHostKey = "AmporaStatisticsHost";
    static constexpr const char* statisticsFieldNameKey = "AmporaStatisticsFieldName";
    static constexpr const char* statisticsFieldValueKey = "AmporaStatisticsFieldValue";

    // Reads the settings now; callable from any thread.
    static AppSettings fromMainBundle();

    // "https://<host><path>", or empty when the host is not a valid setting.
    static std::string httpsUrl(const std::string& host, const std::string& path);
    // A host name or IPv4 address of letters, digits, dots and hyphens, with an optional port
    // of 1 to 65535 after a colon.
    static bool isValidHost(const std::string& host);
    // 32 lowercase hexadecimal digits.
    static bool isHexIdentifier(const std::string& text);

    // A new client for either exchange: certificate pinning against the "cer" files at the top
    // of the main bundle, invalid certificates refused, chain validation off (the chain need only
    // verify up to a pinned certificate), host-name check on.
    static net::HttpClient pinnedClient();

    std::string noticeHost;
    std::string statisticsHost;
    std::string statisticsFieldName;   // empty unless a valid identifier
    std::string statisticsFieldValue;  // likewise
};
