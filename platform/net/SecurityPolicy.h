#pragma once

#include <string>
#include <vector>

namespace net {

// How a client decides whether to trust an HTTPS server.
//
// In certificate mode the pinned certificates are the only trust anchors: the server's chain must
// verify up to one of them, and the name in the server's certificate must match the request's
// host. System authorities play no part, and a policy without pinned certificates trusts nobody.
// Looser settings (invalid certificates allowed, no name check) are not offered by this
// implementation: a policy that asks for them refuses every connection rather than guessing.
class SecurityPolicy {
public:
    enum class PinningMode {
        none,         // the system's certificate authorities
        certificate,  // the pinned certificates, as above
    };

    // In certificate mode the pinned certificates are the "cer" files at the top level of the
    // main bundle, read now.
    static SecurityPolicy policyWithPinningMode(PinningMode mode);
    // The system's authorities, with every check on.
    static SecurityPolicy defaultPolicy() { return SecurityPolicy(); }

    PinningMode pinningMode = PinningMode::none;
    bool allowInvalidCertificates = false;
    // On: every certificate of the server's chain must itself be pinned. Off: the chain only has
    // to verify up to a pinned certificate.
    bool validatesCertificateChain = true;
    bool validatesDomainName = true;
    // File contents, each one DER or PEM certificate (a PEM file may hold several).
    std::vector<std::string> pinnedCertificates;

    // False for settings that this implementation refuses to honour (see above).
    bool isSupported() const { return !allowInvalidCertificates && validatesDomainName; }
};

}  // namespace net
