/*
 * Turns a JSON value into text for one whole-file write, and a whole-file read back into a JSON
 * value. Failures go to stderr with the file name and come back as results, not as parse
 * exceptions.
 */
#include "model/JsonFile.h"

#include <cstdio>

namespace brioluz {

bool saveTable(engine::Files& files, const nlohmann::json& table, std::string_view name,
               engine::BaseDirectory dir) {
    // Invalid UTF-8 is replaced rather than thrown on, so a stray byte never loses the whole file.
    const std::string text = table.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (files.write(name, dir, text)) return true;
    std::fprintf(stderr, "saveTable: could not write %.*s\n", static_cast<int>(name.size()), name.data());
    return false;
}

LoadedTable loadTable(const engine::Files& files, std::string_view name, engine::BaseDirectory dir) {
    const std::optional<std::string> text = files.read(name, dir);
    if (!text) {
        std::fprintf(stderr, "loadTable: could not open %.*s\n", static_cast<int>(name.size()), name.data());
        // Both fields keep their defaults, so a caller can tell this case from a damaged file by
        // undecodable being false.
        return {};
    }
    nlohmann::json table = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (table.is_discarded()) {
        std::fprintf(stderr, "loadTable: %.*s is not valid JSON\n", static_cast<int>(name.size()),
                     name.data());
        return {std::nullopt, true};
    }
    // The text null is valid JSON, so it arrives here as a present table that holds a null value.
    return {std::move(table), false};
}

}  // namespace brioluz
