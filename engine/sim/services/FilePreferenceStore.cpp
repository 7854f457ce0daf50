#include "engine/sim/services/FilePreferenceStore.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/services/AtomicFile.h"

namespace engine {

namespace {

using nlohmann::json;

// A category becomes a file name, so it is held to letters, digits, "_" and "-".
bool isCategoryName(std::string_view category) {
    if (category.empty() || category.size() > 64) return false;
    for (char c : category) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-';
        if (!ok) return false;
    }
    return true;
}

// The category's object; a file that is there but is not a JSON object reads as empty and sets `damaged`.
json loadCategory(const std::string& path, bool* damaged = nullptr) {
    auto bytes = readWholeFile(path);
    if (!bytes) return json::object();
    json doc = json::parse(*bytes, nullptr, false);
    if (!doc.is_object()) {
        if (damaged) *damaged = true;
        std::fprintf(stderr, "preferences: %s is not a JSON object; reading it as empty\n", path.c_str());
        return json::object();
    }
    return doc;
}

// Moves a damaged category file to <category>-unreadable-<seconds>.json beside it, so that what it
// held is not lost when the category is written again. An empty file holds nothing and is left.
void keepAside(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) == 0 || ec) return;
    const std::string stem = path.substr(0, path.size() - std::string_view(".json").size());
    std::string aside = stem + "-unreadable-" + std::to_string(std::time(nullptr)) + ".json";
    for (int n = 2; std::filesystem::exists(aside, ec); ++n)
        aside =
            stem + "-unreadable-" + std::to_string(std::time(nullptr)) + "-" + std::to_string(n) + ".json";
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        std::fprintf(stderr, "preferences: could not keep %s aside: %s\n", path.c_str(),
                     ec.message().c_str());
    } else {
        std::fprintf(stderr, "preferences: kept the unreadable %s aside as %s\n", path.c_str(),
                     aside.c_str());
    }
}

json toJson(const PreferenceValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    double number = std::get<double>(value);
    // Whole numbers are written as integers so the file reads as the app wrote it.
    if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 9.0e15)
        return static_cast<long long>(number);
    return number;
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::string folder) : folder_(std::move(folder)) {}

std::optional<std::string> FilePreferenceStore::categoryPath(std::string_view category) const {
    if (!isCategoryName(category)) {
        std::fprintf(stderr, "preferences: refused the category \"%.*s\"\n",
                     static_cast<int>(category.size()), category.data());
        return std::nullopt;
    }
    return folder_ + "/" + std::string(category) + ".json";
}

std::optional<PreferenceValue> FilePreferenceStore::read(std::string_view category,
                                                         std::string_view key) const {
    auto path = categoryPath(category);
    if (!path) return std::nullopt;
    json doc = loadCategory(*path);
    auto it = doc.find(key);
    if (it == doc.end()) return std::nullopt;
    if (it->is_number()) return PreferenceValue(it->get<double>());
    if (it->is_string()) return PreferenceValue(it->get<std::string>());
    return std::nullopt;
}

bool FilePreferenceStore::damaged(std::string_view category) const {
    auto path = categoryPath(category);
    bool unreadable = false;
    if (path) loadCategory(*path, &unreadable);
    return unreadable;
}

bool FilePreferenceStore::write(std::string_view category, const std::vector<Preference>& values) {
    auto path = categoryPath(category);
    if (!path) return false;
    bool unreadable = false;
    json doc = loadCategory(*path, &unreadable);
    if (unreadable) keepAside(*path);
    for (const auto& [key, value] : values) {
        if (const auto* n = std::get_if<double>(&value); n && !std::isfinite(*n)) {
            std::fprintf(stderr, "preferences: %s is not a finite number; nothing written\n", key.c_str());
            return false;
        }
        doc[key] = toJson(value);
    }
    return writeFileAtomically(*path, doc.dump(2) + "\n");
}

}  // namespace engine
