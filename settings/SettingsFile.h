#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

// The pane's settings file: a property-list dictionary that only the pane writes and the app and
// other readers read. Nothing is cached: every call reads the file as it is now, and every write
// replaces the whole file atomically, so keys the pane does not know survive and a reader never
// sees a half-written file. A failed write is not retried: the caller is told, and the next change
// tries again. A file that the reader declines for its own limits (too large, too deep, expanding
// too far) may hold keys the pane cannot see, so it is never written over: it reads as empty and
// stays as it is, as an unwritable file would.
class SettingsFile {
public:
    static inline const std::string devicePath = "/var/mobile/Library/Preferences/com.quenvar.AmporaSettings.plist";

    // path is a real file-system path.
    explicit SettingsFile(std::string path);
    // The file at devicePath below the current device profile's root.
    static SettingsFile onDevice();

    const std::string& path() const { return path_; }

    // The present content; empty when the file is missing, unreadable or no dictionary.
    foundation::Value::Dictionary read() const;
    std::optional<foundation::Value> valueForKey(const std::string& key) const;

    // Opening the pane: fills in every missing key with its default, converts non-number values
    // of the status-type keys, and writes the file even when nothing changed. False when nothing
    // was written.
    bool complete(bool localeUsesMetricSystem) const;
    // Read-modify-write of one key; value is stored exactly as handed over.
    bool setValue(const std::string& key, foundation::Value value) const;

    // The opening rule on a dictionary, without the file.
    static void fillDefaults(foundation::Value::Dictionary& settings, bool localeUsesMetricSystem);

private:
    // The content to start a rewrite from: empty for a missing, corrupt or non-dictionary file,
    // nothing for one declined by a limit.
    std::optional<foundation::Value::Dictionary> readForRewrite() const;
    bool write(foundation::Value::Dictionary settings) const;

    std::string path_;
};
