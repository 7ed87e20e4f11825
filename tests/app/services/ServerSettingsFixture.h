#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "tests/support/LoopbackFixture.h"
#include "tests/support/TemporaryFolder.h"

// A device of its own (root folder, standard user defaults, virtual wall clock on a manual main
// loop) and an app bundle of its own: an information property list with the server settings, the
// "back" text and the test authority as the pinned certificate.
class ServerSettingsFixture : public LoopbackTest {
protected:
    static constexpr double startSince2001 = 600'000'000.0;
    static constexpr const char* fieldName = "0123456789abcdef0123456789abcdef";
    static constexpr const char* fieldValue = "fedcba9876543210fedcba9876543210";

    void SetUp() override;

    // Changes one entry of the information property list (a null value removes it).
    void setInfo(const std::string& key, foundation::Value value);
    // Points both host settings at the server.
    void useServer(const net::LoopbackServer& server);
    // The standard user defaults as their file holds them now.
    foundation::Value defaultsOnDisk() const;
    // The open alert followed by the waiting ones.
    static std::vector<std::shared_ptr<ui::AlertView>> shownAlerts();

    TemporaryFolder temporary;
    std::filesystem::path folder = temporary.path();

private:
    void writeBundle();

    foundation::Value::Dictionary info_;
};
