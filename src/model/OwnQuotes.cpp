#include "model/OwnQuotes.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "content/Text.h"
#include "model/FileCopy.h"
#include "model/JsonFile.h"

namespace brioluz {

using engine::BaseDirectory;

const std::string myFirstQuote =
    "Bienvenid@ a tu primera frase.\nToca el botón de editar debajo para hacer cambios o crear una nueva "
    "frase. También puedes añadir un autor.|";

std::string makeEntry(std::string_view text, std::string_view author) {
    return trim(text) + "|" + trim(author);
}

OwnQuote readEntry(std::string_view entry) {
    const std::vector<std::string> pieces = split(entry, "|");
    return {pieces[0], pieces.size() > 1 ? pieces[1] : std::string()};
}

namespace {

std::string datedName(long long nowSeconds) {
    const std::time_t t = static_cast<std::time_t>(nowSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return "myQuotes-unreadable-" + std::string(stamp) + ".json";
}

}  // namespace

void OwnQuotes::installAndLoad(long long nowSeconds) {
    copyFile(files_, kMyQuotesDefault, BaseDirectory::Resources, kMyQuotesFile,
             BaseDirectory::ApplicationSupport, false);
    entries_.reset();
    LoadedTable loaded = loadTable(files_, kMyQuotesFile);
    if (loaded.undecodable) {
        const std::string aside = datedName(nowSeconds);
        if (copyFile(files_, kMyQuotesFile, BaseDirectory::ApplicationSupport, aside,
                     BaseDirectory::ApplicationSupport, false) == CopyResult::Copied) {
            files_.remove(kMyQuotesFile, BaseDirectory::ApplicationSupport);
            std::fprintf(stderr, "myQuotes: unreadable file kept as %s\n", aside.c_str());
        } else {
            std::fprintf(stderr, "myQuotes: unreadable file could not be moved aside\n");
        }
        return;
    }
    if (!loaded.table || !loaded.table->is_array()) return;
    std::vector<std::string> entries;
    for (const auto& element : *loaded.table) {
        if (element.is_string()) entries.push_back(element.get<std::string>());
    }
    entries_ = std::move(entries);
}

std::optional<OwnQuote> OwnQuotes::read(int n) const {
    if (!entries_ || n < 1 || n > count()) return std::nullopt;
    return readEntry((*entries_)[n - 1]);
}

const std::vector<std::string>& OwnQuotes::entries() const {
    static const std::vector<std::string> kNone;
    return entries_ ? *entries_ : kNone;
}

bool OwnQuotes::add(std::string_view entry) {
    if (!entries_) entries_.emplace();
    entries_->emplace_back(entry);
    return save();
}

bool OwnQuotes::update(int n, std::string_view entry) {
    if (!entries_ || n < 1 || n > count()) return false;
    (*entries_)[n - 1] = std::string(entry);
    return save();
}

bool OwnQuotes::remove(int n) {
    if (!entries_ || n < 1 || n > count()) return false;
    entries_->erase(entries_->begin() + (n - 1));
    return save();
}

bool OwnQuotes::find(std::string_view entry) const {
    return entries_ && std::find(entries_->begin(), entries_->end(), entry) != entries_->end();
}

bool OwnQuotes::save() {
    return saveTable(files_, nlohmann::json(entries()), kMyQuotesFile);
}

}  // namespace brioluz
