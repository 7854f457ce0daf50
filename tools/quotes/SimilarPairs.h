#pragma once
// Texts that say much the same thing in much the same words: each text is weighed as a TF-IDF vector of
// its folded words, cut to stems, without the words that only carry grammar (a word common to many texts
// weighs little), and two texts are similar when the cosine of their vectors passes a threshold.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quotes {

struct SimilarPair {
    int first = 0, second = 0;  // indices into the texts, first < second
    double cosine = 0;
};

// The cosine above which two lines of one category are read as the same thought.
constexpr double kSameIdeaCosine = 0.6;

// Every pair of `texts` whose cosine is above `threshold`, ordered by first, then second.
std::vector<SimilarPair> similarPairs(const std::vector<std::string>& texts, double threshold);

// Reviewed pairs above the threshold that say different things: lines "text || text" ("#" comments),
// kept as pairs of duplicate keys in either order. Fails with a message on a line without " || ".
class DistinctPairs {
  public:
    static std::optional<DistinctPairs> parse(std::string_view text, std::string& error);
    bool contains(std::string_view one, std::string_view other) const;
    size_t size() const { return pairs_.size(); }

  private:
    std::set<std::pair<std::string, std::string>> pairs_;
};

}  // namespace quotes
