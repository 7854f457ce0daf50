#pragma once
// Turning a fortune attribution ("Séneca. (2 a.C-65) Filósofo latino.") into a clean author name, and the
// reviewed table that mends damaged names, joins spelling variants and marks authors left out.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quotes {

// The name alone: dates in parentheses, descriptions after the name and trailing dots are dropped.
std::string cleanAttribution(std::string_view attribution);

class AuthorTable {
  public:
    // Lines "raw => clean"; a raw side ending in "*" matches every name it begins; a clean side "-"
    // means no author and "!" drops the quote. Fails with a message on a malformed line.
    static std::optional<AuthorTable> parse(std::string_view text, std::string& error);

    // Learns the names seen in the sources, so a name cut short by a letter or two can be completed.
    void learnNames(const std::vector<std::string>& names);

    // The shown author: a name, "-" for none, or nothing when the quote is left out.
    std::optional<std::string> resolve(const std::string& cleanName) const;

  private:
    std::map<std::string, std::string> exact_;
    std::vector<std::pair<std::string, std::string>> prefixes_;
    std::set<std::string> known_;
    std::optional<std::string> lookup(const std::string& name) const;
};

}  // namespace quotes
