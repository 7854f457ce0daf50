/*
 * Keeps each category as a JSON document in memory, backed by one file. Both read and write go
 * through load, which compares the file's stamp with the cached one and parses again only when
 * they differ. A write edits a copy, replaces the file and only then updates the cache, so a
 * refused or failed write leaves the cached document as it was.
 */
#include "engine/services/FilePreferenceStore.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/services/AtomicFile.h"
#include "engine/services/WholeFile.h"

namespace engine {

namespace {

using nlohmann::json;

// A category becomes a file name, so it is held to letters, digits, "_" and "-".
bool isCategoryName(std::string_view category) {
    // No dot or slash can pass, so a category cannot point outside the folder.
    if (category.empty() || category.size() > 64) return false;
    for (char c : category) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-';
        if (!ok) return false;
    }
    return true;
}

// 3.0 is written as 3 and 2.5 stays 2.5. The size bound is checked before the cast, which would be
// undefined for a value outside long long.
json toJson(const PreferenceValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    double number = std::get<double>(value);
    // Whole numbers are written as integers so the file reads as the app wrote it.
    if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 9.0e15)
        return static_cast<long long>(number);
    return number;
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::string folder, std::function<long long()> wallSeconds)
    : folder_(std::move(folder)), wallSeconds_(std::move(wallSeconds)) {}

std::optional<std::string> FilePreferenceStore::categoryPath(std::string_view category) const {
    if (!isCategoryName(category)) {
        std::fprintf(stderr, "preferences: refused the category \"%.*s\"\n",
                     static_cast<int>(category.size()), category.data());
        return std::nullopt;
    }
    return folder_ + "/" + std::string(category) + ".json";
}

// A file that cannot be examined gives the default stamp. Two such stamps are equal, so a missing
// file's empty category is cached as well.
FilePreferenceStore::Stamp FilePreferenceStore::stampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    // Seconds and nanoseconds are joined into one number: 2 s and 5 ns become 2000000005.
    return {true, st.st_dev, st.st_ino, st.st_size,
            static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000LL + st.st_mtim.tv_nsec};
}

// The returned reference points into loaded_, so it lasts until reload, and its content changes
// when the same path is loaded afresh or written.
const FilePreferenceStore::Category& FilePreferenceStore::load(const std::string& path) const {
    const Stamp now = stampOf(path);
    auto it = loaded_.find(path);
    if (it != loaded_.end() && it->second.stamp == now) return it->second;

    Category category;
    auto decode = [&category](const std::string& bytes, std::string& why) {
        // With exceptions turned off, broken text yields a discarded value, which is not an object
        // and so fails the check below.
        json doc = json::parse(bytes, nullptr, false);
        if (!doc.is_object()) {
            why = "not a JSON object";
            return false;
        }
        category.doc = std::move(doc);
        return true;
    };
    const StateFile state =
        loadStateFile(path, wallSeconds_ ? wallSeconds_() : 0, "preferences", decode, kMaxBytes);
    if (state == StateFile::KeptAside) {
        category.damaged = true;
        // A file still found at the path after being kept aside means that the move did not work.
        category.blocked = stampOf(path).exists;
    }
    // Damage found once stays known for the run, also after the file is rewritten.
    if (it != loaded_.end() && it->second.damaged) category.damaged = true;
    // Stamped again because loading may have moved the file away; the earlier stamp would not
    // match at the next call and force another load.
    category.stamp = stampOf(path);
    return loaded_[path] = std::move(category);
}

std::optional<PreferenceValue> FilePreferenceStore::read(std::string_view category,
                                                         std::string_view key) const {
    auto path = categoryPath(category);
    if (!path) return std::nullopt;
    const json& doc = load(*path).doc;
    auto it = doc.find(key);
    if (it == doc.end()) return std::nullopt;
    // Integers in the file come back as doubles. Values other than numbers and strings read as
    // absent.
    if (it->is_number()) return PreferenceValue(it->get<double>());
    if (it->is_string()) return PreferenceValue(it->get<std::string>());
    return std::nullopt;
}

bool FilePreferenceStore::write(std::string_view category, const std::vector<Preference>& values) {
    auto path = categoryPath(category);
    if (!path) return false;
    const Category& current = load(*path);
    if (current.blocked) {
        std::fprintf(stderr, "preferences: %s could not be moved aside; nothing written over it\n",
                     path->c_str());
        return false;
    }
    json doc = current.doc;
    for (const auto& [key, value] : values) {
        // JSON has no form for infinity or NaN. One such value refuses the whole batch, including
        // the values before it.
        if (const auto* n = std::get_if<double>(&value); n && !std::isfinite(*n)) {
            std::fprintf(stderr, "preferences: %s is not a finite number; nothing written\n", key.c_str());
            return false;
        }
        doc[key] = toJson(value);
    }
    if (!writeFileAtomically(*path, doc.dump(2) + "\n")) return false;
    Category& written = loaded_[*path];
    written.doc = std::move(doc);
    // The replaced file has a new stamp; recording it keeps this write from looking like an
    // outside change.
    written.stamp = stampOf(*path);
    return true;
}

bool FilePreferenceStore::foundDamaged(std::string_view category) const {
    auto path = categoryPath(category);
    return path && load(*path).damaged;
}

// Damage flags go too, so foundDamaged starts afresh from what is on disk.
void FilePreferenceStore::reload() {
    loaded_.clear();
}

}  // namespace engine
