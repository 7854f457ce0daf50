#pragma once
// The user's own quotes ("MIS FRASES"): an ordered list of entries "quote|author", kept in
// myQuotes.json in the application-support directory.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Files.h"

namespace brioluz {

inline constexpr std::string_view kMyQuotesFile = "myQuotes.json";
inline constexpr std::string_view kMyQuotesDefault = "assets/json/myQuotes.json";

// Shown in place of the list while it is empty; never stored.
extern const std::string myFirstQuote;

struct OwnQuote {
    std::string text;
    std::string author;  // empty when the entry has none
};

// "quote|author", both trimmed.
std::string makeEntry(std::string_view text, std::string_view author);
// The text before the first "|" and the piece after it (empty when nothing follows).
OwnQuote readEntry(std::string_view entry);

class OwnQuotes {
  public:
    explicit OwnQuotes(engine::Files& files) : files_(files) {}

    // Removes what a killed write left behind, installs the shipped default when the user has no file
    // yet, then loads the user's file. A file that exists but does not decode as a list is moved aside
    // under a dated name first, so no later save can overwrite what it held; the list then stays
    // absent. Elements of the list that are not texts are left out, and the file is copied aside
    // before its first rewrite.
    void installAndLoad(long long nowSeconds);

    bool loaded() const { return entries_.has_value(); }
    // Number of entries; an absent list counts as empty.
    int count() const { return entries_ ? static_cast<int>(entries_->size()) : 0; }
    // Entry n, from 1.
    std::optional<OwnQuote> read(int n) const;
    const std::vector<std::string>& entries() const;

    // Each change is made in memory and then written; the result says whether the file was written.
    // A change whose write failed is taken back, so the list always equals what the file holds.
    bool add(std::string_view entry);
    bool update(int n, std::string_view entry);
    bool remove(int n);
    bool find(std::string_view entry) const;
    bool save();

  private:
    bool saveOrRestore(const std::optional<std::vector<std::string>>& before);

    engine::Files& files_;
    std::optional<std::vector<std::string>> entries_;
    bool keepAsideBeforeSave_ = false;
    long long loadedAt_ = 0;
};

}  // namespace brioluz
