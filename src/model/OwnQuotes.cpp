/*
 * Keeps the entries in memory as an optional vector and rewrites the whole JSON file at each
 * change. installAndLoad comes first: it fills the list and decides whether the old file must be
 * copied aside before the next write. add, update and remove then share one pattern: copy the
 * list, change it, save, and put the copy back if the save fails. An absent list differs from an
 * empty one only in loaded(); reads and counts treat both as empty.
 */
#include "model/OwnQuotes.h"

#include <algorithm>
#include <cstdio>

#include "content/Text.h"
#include "model/FileCopy.h"
#include "model/JsonFile.h"
#include "model/StaleFiles.h"

namespace brioluz {

using engine::BaseDirectory;

// The closing "|" leaves the author empty when readEntry takes this apart.
const std::string myFirstQuote =
    "Bienvenid@ a tu primera frase.\nToca el botón de editar debajo para hacer cambios o crear una nueva "
    "frase. También puedes añadir un autor.|";

std::string makeEntry(std::string_view text, std::string_view author) {
    return trim(text) + "|" + trim(author);
}

// "a|b|c" gives text "a" and author "b"; later pieces are dropped. split must return at least one
// piece, since the first is read without a check.
OwnQuote readEntry(std::string_view entry) {
    const std::vector<std::string> pieces = split(entry, "|");
    return {pieces[0], pieces.size() > 1 ? pieces[1] : std::string()};
}

namespace {
constexpr std::string_view kAsideStem = "myQuotes";
constexpr std::string_view kAsideExtension = ".json";
// What a whole-file write of myQuotes.json leaves behind when the app is killed before its rename.
constexpr std::string_view kWriteLeftovers = "myQuotes.json.tmp-";
}  // namespace

void OwnQuotes::installAndLoad(long long nowSeconds) {
    removeStaleFiles(files_, BaseDirectory::ApplicationSupport, {kWriteLeftovers});
    // Overwrite is off, so a file the user already has is left alone. The result is not needed:
    // TargetExists is the usual answer after the first start, and a failed copy shows up below as
    // a missing file.
    copyFile(files_, kMyQuotesDefault, BaseDirectory::Resources, kMyQuotesFile,
             BaseDirectory::ApplicationSupport, false);
    // The state is cleared before loading, so that each early return below leaves an absent list
    // and no flag from a previous load.
    entries_.reset();
    keepAsideBeforeSave_ = false;
    loadedAt_ = nowSeconds;
    LoadedTable loaded = loadTable(files_, kMyQuotesFile);
    if (!loaded.table && !loaded.undecodable) return;  // no file at all
    if (loaded.undecodable || !loaded.table->is_array()) {
        // Moved aside before anything can write the name again; the list stays absent.
        const std::optional<std::string> aside =
            keepAside(files_, kMyQuotesFile, kAsideStem, kAsideExtension, nowSeconds);
        if (aside) {
            // Removed only once the copy exists. With the name free, the next start can install
            // the default again, or an add before then can create the file.
            files_.remove(kMyQuotesFile, BaseDirectory::ApplicationSupport);
            std::fprintf(stderr, "myQuotes: %s is %s; kept as %s\n", kMyQuotesFile.data(),
                         loaded.undecodable ? "not valid JSON" : "not a list of texts", aside->c_str());
        } else {
            // The next save tries again, and is refused while the copy cannot be made.
            keepAsideBeforeSave_ = true;
            std::fprintf(stderr, "myQuotes: %s is unreadable and could not be kept aside\n",
                         kMyQuotesFile.data());
        }
        return;
    }
    std::vector<std::string> entries;
    for (const auto& element : *loaded.table) {
        if (element.is_string()) {
            entries.push_back(element.get<std::string>());
        } else {
            // The element is dropped from memory but is still in the file, so the file must be
            // copied before save() replaces it.
            keepAsideBeforeSave_ = true;
        }
    }
    entries_ = std::move(entries);
}

std::optional<OwnQuote> OwnQuotes::read(int n) const {
    // Numbers run from 1 to count(): with three entries, n = 3 reads index 2 and n = 4 gives
    // nothing.
    if (!entries_ || n < 1 || n > count()) return std::nullopt;
    return readEntry((*entries_)[n - 1]);
}

const std::vector<std::string>& OwnQuotes::entries() const {
    // A static vector gives the returned reference something that outlives the call when the list
    // is absent.
    static const std::vector<std::string> kNone;
    return entries_ ? *entries_ : kNone;
}

bool OwnQuotes::add(std::string_view entry) {
    // The copy also records absence, so a failed first add brings back an absent list, not an
    // empty one.
    const std::optional<std::vector<std::string>> before = entries_;
    if (!entries_) entries_.emplace();
    entries_->emplace_back(entry);
    return saveOrRestore(before);
}

bool OwnQuotes::update(int n, std::string_view entry) {
    if (!entries_ || n < 1 || n > count()) return false;
    const std::optional<std::vector<std::string>> before = entries_;
    (*entries_)[n - 1] = std::string(entry);
    return saveOrRestore(before);
}

bool OwnQuotes::remove(int n) {
    if (!entries_ || n < 1 || n > count()) return false;
    const std::optional<std::vector<std::string>> before = entries_;
    entries_->erase(entries_->begin() + (n - 1));
    return saveOrRestore(before);
}

bool OwnQuotes::saveOrRestore(const std::optional<std::vector<std::string>>& before) {
    if (save()) return true;
    // What the app shows must be what the next start will read.
    entries_ = before;
    return false;
}

// Compares the whole entry, author included, character by character; the same text with another
// author is not found.
bool OwnQuotes::find(std::string_view entry) const {
    return entries_ && std::find(entries_->begin(), entries_->end(), entry) != entries_->end();
}

bool OwnQuotes::save() {
    if (keepAsideBeforeSave_) {
        // The file holds what the list could not take: the first rewrite would lose it for good.
        const std::optional<std::string> aside =
            keepAside(files_, kMyQuotesFile, kAsideStem, kAsideExtension, loadedAt_);
        // Refusing here makes saveOrRestore take the change back, and the flag stays set for the
        // next attempt.
        if (!aside) {
            std::fprintf(stderr, "myQuotes: not saved, the file's old content could not be kept aside\n");
            return false;
        }
        std::fprintf(stderr, "myQuotes: the file's old content kept as %s\n", aside->c_str());
        // Cleared before the write below: if that write fails, the old content is already kept and
        // a retry makes no second copy.
        keepAsideBeforeSave_ = false;
    }
    // entries() stands in for an absent list, which is therefore written as an empty array.
    return saveTable(files_, nlohmann::json(entries()), kMyQuotesFile);
}

}  // namespace brioluz
