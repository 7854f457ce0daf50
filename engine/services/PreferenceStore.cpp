/*
 * Typed reads on top of the virtual read(): the value comes back only if it was stored with the
 * type asked for. Nothing is converted, so a stored text "5" read as a number is empty, like an
 * absent key.
 */
#include "engine/services/PreferenceStore.h"

namespace engine {

std::optional<double> PreferenceStore::readNumber(std::string_view category, std::string_view key) const {
    auto value = read(category, key);
    if (!value || !std::holds_alternative<double>(*value)) return std::nullopt;
    return std::get<double>(*value);
}

std::optional<std::string> PreferenceStore::readText(std::string_view category, std::string_view key) const {
    auto value = read(category, key);
    if (!value || !std::holds_alternative<std::string>(*value)) return std::nullopt;
    return std::get<std::string>(std::move(*value));
}

}  // namespace engine
