/*
 * Lists the matching names first and deletes them afterwards, so the directory does not change
 * while it is being iterated.
 */
#include "model/StaleFiles.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace brioluz {

int removeStaleFiles(engine::Files& files, engine::BaseDirectory dir,
                     std::initializer_list<std::string_view> prefixes) {
    std::vector<std::string> stale;
    std::error_code ec;
    // The error code replaces exceptions: a directory that cannot be opened yields no names, and a
    // failing step ends the listing with those found so far.
    for (std::filesystem::directory_iterator it(files.directoryPath(dir), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        for (std::string_view prefix : prefixes) {
            if (name.starts_with(prefix)) {
                stale.push_back(name);
                // A name matching two prefixes is listed once.
                break;
            }
        }
    }
    int removed = 0;
    for (const std::string& name : stale) {
        if (files.remove(name, dir)) {
            ++removed;
        } else {
            std::fprintf(stderr, "files: could not remove the leftover %s\n", name.c_str());
        }
    }
    return removed;
}

}  // namespace brioluz
