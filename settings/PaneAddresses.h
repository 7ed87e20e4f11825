#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/foundation/Value.h"

// The pane's web pages, donation pages and support address, kept as settings in the pane bundle's
// information property list. Only https addresses on plain host names and a single bare support
// address are taken; anything else reads as empty, and an empty address opens nothing.
struct PaneAddresses {
    static constexpr std::size_t donationPageCount = 6;
    using DonationPages = std::array<std::string, donationPageCount>;

    static inline const char* const webHostKey = "AmporaWebHost";
    static inline const char* const euroPagesKey = "AmporaEuroDonationPages";
    static inline const char* const dollarPagesKey = "AmporaDollarDonationPages";
    static inline const char* const supportAddressKey = "AmporaSupportAddress";

    std::string webHost;         // a host name, used with https
    DonationPages euroPages;     // for 1, 2, 5, 10, 20 and 50 euros, in this order
    DonationPages dollarPages;   // for 1, 2, 5, 10, 20 and 50 dollars, in this order
    std::string supportAddress;  // the one recipient of the support mail

    static PaneAddresses fromInfoDictionary(const foundation::Value& info);

    std::string faqUrl() const { return pageUrl("/ampora/faq.html"); }
    std::string creditsUrl() const { return pageUrl("/ampora/credits.html"); }
    std::string homeUrl() const { return pageUrl("/"); }

    // The page for the amount button at index (1 to 6); empty for any other index.
    static std::string donationPage(const DonationPages& pages, long index);

private:
    std::string pageUrl(const std::string& path) const;
};
