#pragma once
// Spotting variants of a text already kept: the same saying with an article or a word changed
// ("Al que madruga, Dios lo ayuda" and "A quien madruga, Dios le ayuda").
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quotes {

class NearDuplicates {
  public:
    // Two texts are variants when their words of four letters or more (folded) overlap by at least this
    // share of all such words in either.
    static constexpr double kOverlap = 0.75;

    // The index of a kept text this one is a variant of, or -1; when -1, the text is kept.
    int keep(std::string_view text);

  private:
    std::vector<std::set<std::string>> kept_;
    std::map<std::string, std::vector<int>> byWord_;
};

}  // namespace quotes
