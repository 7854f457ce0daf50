#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The phone's base directories. Resources is the read-only folder of shipped assets.
enum class BaseDirectory { Resources, ApplicationSupport, Documents, Temporary };

std::string_view baseDirectoryName(BaseDirectory dir);
std::optional<BaseDirectory> parseBaseDirectory(std::string_view name);

}  // namespace engine
