#pragma once
// Reading and writing one JSON document as a whole file of a base directory.

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "engine/services/Files.h"

namespace brioluz {

// True when written; the file is replaced atomically, so a failed write keeps the old content.
bool saveTable(engine::Files& files, const nlohmann::json& table, std::string_view name,
               engine::BaseDirectory dir = engine::BaseDirectory::ApplicationSupport);

struct LoadedTable {
    std::optional<nlohmann::json> table;  // absent when the file is missing or does not decode
    bool undecodable = false;             // the file exists but is not valid JSON
};

LoadedTable loadTable(const engine::Files& files, std::string_view name,
                      engine::BaseDirectory dir = engine::BaseDirectory::ApplicationSupport);

}  // namespace brioluz
