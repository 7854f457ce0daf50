#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/PreferenceStore.h"

namespace engine {

// Preferences as one JSON object per category: <folder>/<category>.json. A category's file is read and parsed
// once, at its first use (again only when something else changed the file since). A file that cannot be
// read, is not a JSON object, or is far larger than any real store (kMaxBytes) is kept aside as
// <category>-unreadable-<date>.json and the category starts empty.
class FilePreferenceStore : public PreferenceStore {
  public:
    static constexpr std::size_t kMaxBytes = 1 << 20;

    // `wallSeconds` dates the name of a file kept aside.
    explicit FilePreferenceStore(std::string folder, std::function<long long()> wallSeconds = {});

    std::optional<PreferenceValue> read(std::string_view category, std::string_view key) const override;
    bool write(std::string_view category, const std::vector<Preference>& values) override;
    bool foundDamaged(std::string_view category) const override;

    // Forgets what was read (after the folder was wiped).
    void reload();

  private:
    // What identifies one version of a file on disk; `exists` false for no file.
    struct Stamp {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        long long modifiedNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Category {
        nlohmann::json doc = nlohmann::json::object();
        Stamp stamp;
        bool damaged = false;  // its file was unreadable and kept aside
        bool blocked = false;  // ... and could not be moved: writing would overwrite it
    };

    std::optional<std::string> categoryPath(std::string_view category) const;
    const Category& load(const std::string& path) const;
    static Stamp stampOf(const std::string& path);

    std::string folder_;
    std::function<long long()> wallSeconds_;
    mutable std::map<std::string, Category, std::less<>> loaded_;  // by path
};

}  // namespace engine
