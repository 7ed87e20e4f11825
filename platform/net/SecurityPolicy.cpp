#include "platform/net/SecurityPolicy.h"

#include <fstream>
#include <iterator>

#include "platform/foundation/Bundle.h"

namespace net {
namespace {

// A pinned certificate is small; anything far larger is not one and is left out.
constexpr std::streamsize maximumCertificateFileSize = 256 * 1024;

std::vector<std::string> certificateFilesOfMainBundle() {
    std::vector<std::string> contents;
    for (const std::string& path : foundation::Bundle::main().pathsForResourcesOfType("cer")) {
        std::ifstream file(path, std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(file), {});
        if (file.bad() || bytes.empty() || std::streamsize(bytes.size()) > maximumCertificateFileSize) continue;
        contents.push_back(std::move(bytes));
    }
    return contents;
}

}  // namespace

SecurityPolicy SecurityPolicy::policyWithPinningMode(PinningMode mode) {
    SecurityPolicy policy;
    policy.pinningMode = mode;
    if (mode == PinningMode::certificate) policy.pinnedCertificates = certificateFilesOfMainBundle();
    return policy;
}

}  // namespace net
