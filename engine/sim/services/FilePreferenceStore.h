/*
 * Declares a preference store that keeps its values under one folder, where a category is first
 * turned into a file path.
 */
#pragma once

#include <string>

#include "engine/services/PreferenceStore.h"

namespace engine {

// Preferences as one JSON object per category: <folder>/<category>.json.
class FilePreferenceStore : public PreferenceStore {
  public:
    explicit FilePreferenceStore(std::string folder);

    std::optional<PreferenceValue> read(std::string_view category, std::string_view key) const override;
    bool write(std::string_view category, const std::vector<Preference>& values) override;
    bool damaged(std::string_view category) const override;

  private:
    // The result can be empty, so a caller has to test it before opening a file.
    std::optional<std::string> categoryPath(std::string_view category) const;

    std::string folder_;
};

}  // namespace engine
