#pragma once
// Choosing the shipped quotes among the candidates and tagging them so that every category holds exactly
// its shipped count and every quote at least one category, by relevance: a writer's own category first,
// then the categories whose words a quote holds, with the broad categories taking the upbeat rest.
#include <bitset>
#include <optional>
#include <string>
#include <vector>

#include "CategoryWords.h"

namespace quotes {

using Tags = std::bitset<catalogue::categoryCount>;

struct Candidate {
    CategoryScores relevance{};  // category words held
    int upbeat = 0;              // upbeat words held
    bool sad = false;            // holds words of sorrow: kept out of the cheerful categories
    int length = 0;              // characters
    int primary = -1;            // the writer's category, or -1
    bool famous = false;
    bool reserve = false;  // left out before any other famous quotation
    Tags reviewed;         // a famous line's categories by meaning: the only ones it may take
};

struct Assignment {
    std::vector<int> chosen;   // candidate indices, ascending
    std::vector<Tags> tags;    // parallel to chosen
    std::vector<int> leftOut;  // writers' lines no fitting category had room for
};

struct AssignmentTarget {
    std::array<int, catalogue::categoryCount> counts{};
    int quotes = 0;
    int minFamous = 0;  // famous quotations kept at least, when there are that many
    int maxTags = 4;
    // Per category, the categories its writers' lines may also take, when the lines outnumber the count or
    // a count elsewhere needs filling; a category with none listed leaves its lines unrestricted. A line
    // that fits no listed category with room is left out.
    std::array<Tags, catalogue::categoryCount> related{};
};

// Reads "key: key key ..." lines (category keys, "#" comments) into AssignmentTarget::related.
std::optional<std::array<Tags, catalogue::categoryCount>> parseRelated(const std::string& text,
                                                                       std::string& error);

// The target as shipped: the catalogue's counts and cantQuotes.
AssignmentTarget shippedTarget();

// Why a quote holds a category, for the report: a reader placed it there by meaning, its writer chose it,
// it holds the category's words, it is upbeat and the category is a broad one, or it only filled a count.
enum class TagReason { reviewed, writer, words, upbeat, filler };
TagReason tagReason(const Candidate& quote, int category);

// Fails with a reason when the candidates cannot fill the target.
std::optional<Assignment> assignCategories(const std::vector<Candidate>& candidates,
                                           const AssignmentTarget& target, std::string& error);

}  // namespace quotes
