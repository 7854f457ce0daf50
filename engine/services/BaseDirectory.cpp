/*
 * Maps base directories to their text names and back through one table, so both directions agree.
 */
#include "engine/services/BaseDirectory.h"

#include <array>
#include <utility>

namespace engine {

namespace {
// The size is fixed: a new directory needs its row here and a larger count.
constexpr std::array<std::pair<BaseDirectory, std::string_view>, 4> kNames{{
    {BaseDirectory::Resources, "resources"},
    {BaseDirectory::ApplicationSupport, "applicationSupport"},
    {BaseDirectory::Documents, "documents"},
    {BaseDirectory::Temporary, "temporary"},
}};
}  // namespace

std::string_view baseDirectoryName(BaseDirectory dir) {
    for (const auto& [d, name] : kNames)
        if (d == dir) return name;
    return "";
}

// The match is exact, including case.
std::optional<BaseDirectory> parseBaseDirectory(std::string_view name) {
    for (const auto& [d, n] : kNames)
        if (n == name) return d;
    return std::nullopt;
}

}  // namespace engine
