#include "settings/PaneAddresses.h"

#include <algorithm>
#include <cctype>

using foundation::Value;

namespace {

bool isHttpsUrl(const std::string& text)
{
    static const std::string scheme = "https://";
    return text.size() > scheme.size() && text.compare(0, scheme.size(), scheme) == 0 &&
           std::none_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

bool isHostName(const std::string& host)
{
    return !host.empty() && host.front() != '.' && host.front() != '-' &&
           std::all_of(host.begin(), host.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '.' || c == '-';
           });
}

std::string stringOrEmpty(const Value& value)
{
    return value.isString() ? value.stringValue() : std::string();
}

PaneAddresses::DonationPages donationPages(const Value& list)
{
    PaneAddresses::DonationPages pages;
    const Value::Array& entries = list.array();
    for (std::size_t i = 0; i < pages.size() && i < entries.size(); ++i) {
        const std::string page = stringOrEmpty(entries[i]);
        if (isHttpsUrl(page))
            pages[i] = page;
    }
    return pages;
}

}  // namespace

PaneAddresses PaneAddresses::fromInfoDictionary(const Value& info)
{
    PaneAddresses addresses;
    const std::string host = stringOrEmpty(info[webHostKey]);
    if (isHostName(host))
        addresses.webHost = host;
    addresses.euroPages = donationPages(info[euroPagesKey]);
    addresses.dollarPages = donationPages(info[dollarPagesKey]);
    const std::string support = stringOrEmpty(info[supportAddressKey]);
    if (support.find('@') != std::string::npos)
        addresses.supportAddress = support;
    return addresses;
}

std::string PaneAddresses::donationPage(const DonationPages& pages, long index)
{
    if (index < 1 || index > static_cast<long>(pages.size()))
        return {};
    return pages[static_cast<std::size_t>(index - 1)];
}

std::string PaneAddresses::pageUrl(const std::string& path) const
{
    return webHost.empty() ? std::string() : "https://" + webHost + path;
}
