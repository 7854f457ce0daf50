#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A stored preference is a number or a text; an absent key is neither 0 nor "".
using PreferenceValue = std::variant<double, std::string>;

struct Preference {
    std::string key;
    PreferenceValue value;
};

// The phone's key-value store, in named categories ("app").
class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    virtual std::optional<PreferenceValue> read(std::string_view category, std::string_view key) const = 0;
    // Writes every value in one step: after a failure (false) the category is as it was.
    virtual bool write(std::string_view category, const std::vector<Preference>& values) = 0;

    // Whether the category's stored data was found damaged in this run (it was kept aside and the category
    // started empty): an empty category is then not a new installation.
    virtual bool foundDamaged(std::string_view /*category*/) const { return false; }

    // The key's value when it is stored with that type.
    std::optional<double> readNumber(std::string_view category, std::string_view key) const;
    std::optional<std::string> readText(std::string_view category, std::string_view key) const;
};

}  // namespace engine
