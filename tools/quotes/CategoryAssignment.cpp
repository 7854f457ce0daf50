#include "CategoryAssignment.h"

#include <algorithm>
#include <numeric>
#include <sstream>

namespace quotes {
namespace {

constexpr int kStatusLength = 90;

int categoryIndex(std::string_view key) {
    const auto& keys = catalogue::categoriesDB;
    return static_cast<int>(std::find(keys.begin(), keys.end(), key) - keys.begin());
}

struct Rules {
    int aliento = categoryIndex("aliento");
    int ser = categoryIndex("ser");
    int estados = categoryIndex("estados");
    Tags generic, cheerful;
    std::array<Tags, catalogue::categoryCount> related{};
    explicit Rules(const std::array<Tags, catalogue::categoryCount>& fitting = {}) : related(fitting) {
        generic.set(aliento).set(ser).set(estados);
        cheerful = generic;
        for (auto key : {"positivo", "felicidad", "exito", "belleza"})
            cheerful.set(categoryIndex(key));
    }

    // Words of sorrow keep a quote out of the cheerful categories, unless its writer chose one of them:
    // the word lists cannot tell "sin miedo" from fear, the writer can.
    bool eligible(const Candidate& q, int c) const {
        if (c == estados && q.length > kStatusLength) return false;
        if (!fits(q, c)) return false;
        if (q.reviewed.any()) return !(q.sad && cheerful[c]);
        return q.primary == c || !(q.sad && cheerful[c]);
    }
    // A reviewed famous line goes only to the categories its reader chose; a writer's line only to its own
    // category and those listed as fitting it.
    bool fits(const Candidate& q, int c) const {
        if (q.reviewed.any()) return q.reviewed[c];
        if (q.primary < 0 || q.primary == c || related[q.primary].none()) return true;
        return related[q.primary][c];
    }
    // A quote belongs in a category by its writer's choice, by the category's words, or, for the broad
    // categories, by being upbeat.
    bool relevant(const Candidate& q, int c) const {
        return q.primary == c || q.reviewed[c] || q.relevance[c] > 0 || (generic[c] && q.upbeat > 0);
    }
    int weight(const Candidate& q, int c) const {
        // A reader's choice outweighs a writer's: an own line passed on finds room among the broad
        // categories, a famous line only among those its reader chose.
        int w = q.relevance[c] * 10;
        if (q.reviewed[c]) {
            w += q.primary == c ? 200 : 150;
        } else if (q.primary == c) {
            w += 100;
        }
        if (generic[c]) w += q.upbeat * 3;
        return w;
    }
};

// Drops the weakest candidates until `quotes` are left: reserve quotations first, then famous ones down to
// the floor, then own ones from the categories whose writers gave the most beyond the shipped count.
std::vector<int> choose(const std::vector<Candidate>& all, const AssignmentTarget& target, const Rules& rules,
                        const std::vector<char>& leftOut) {
    std::vector<int> own, famous, reserve;
    int available = 0;
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
        if (leftOut[i]) continue;
        ++available;
        (all[i].reserve ? reserve : all[i].famous ? famous : own).push_back(i);
    }
    const int excess = available - target.quotes;
    const int cutReserve = std::min<int>(excess, reserve.size());
    const int famousFloor = std::min<int>(famous.size(), target.minFamous);
    const int cutFamous = std::min<int>(excess - cutReserve, famous.size() - famousFloor);
    int cutOwn = excess - cutReserve - cutFamous;

    auto best = [&](int i) {
        int w = 0;
        for (int c = 0; c < catalogue::categoryCount; ++c) {
            if (rules.eligible(all[i], c) && rules.relevant(all[i], c))
                w = std::max(w, rules.weight(all[i], c));
        }
        return w;
    };
    std::vector<char> dropped = leftOut;
    auto dropWeakest = [&](const std::vector<int>& group, int count) {
        std::vector<std::pair<int, int>> ranked;
        for (int i : group)
            ranked.emplace_back(best(i), i);
        std::sort(ranked.begin(), ranked.end());
        for (int k = 0; k < count; ++k)
            dropped[ranked[k].second] = 1;
    };
    dropWeakest(reserve, cutReserve);
    dropWeakest(famous, cutFamous);

    std::array<std::vector<std::pair<int, int>>, catalogue::categoryCount> ownBy;
    for (int i : own)
        ownBy[all[i].primary].emplace_back(rules.weight(all[i], all[i].primary), i);
    for (auto& list : ownBy)
        std::sort(list.begin(), list.end(), std::greater<>());
    // A category whose writers gave more than its count loses its weakest first; after that the broad
    // "aliento", whose count other quotes fill anyway; only then the category fullest for its count.
    while (cutOwn-- > 0) {
        int pick = -1;
        long most = 0;
        for (int c = 0; c < catalogue::categoryCount; ++c) {
            const long surplus = static_cast<long>(ownBy[c].size()) - target.counts[c];
            if (surplus > most) most = surplus, pick = c;
        }
        if (pick < 0 && !ownBy[rules.aliento].empty()) pick = rules.aliento;
        for (int c = 0, share = 0; pick < 0 && c < catalogue::categoryCount; ++c) {
            if (ownBy[c].empty()) continue;
            const int perMille = static_cast<int>(ownBy[c].size() * 1000 / target.counts[c]);
            if (perMille > share) share = perMille, pick = c;
        }
        dropped[ownBy[pick].back().second] = 1;
        ownBy[pick].pop_back();
    }
    std::vector<int> chosen;
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
        if (!dropped[i]) chosen.push_back(i);
    }
    return chosen;
}

}  // namespace

TagReason tagReason(const Candidate& quote, int category) {
    const Rules rules;
    if (quote.reviewed[category]) return TagReason::reviewed;
    if (quote.primary == category) return TagReason::writer;
    if (quote.relevance[category] > 0) return TagReason::words;
    if (rules.generic[category] && quote.upbeat > 0) return TagReason::upbeat;
    return TagReason::filler;
}

std::optional<std::array<Tags, catalogue::categoryCount>> parseRelated(const std::string& text,
                                                                       std::string& error) {
    std::array<Tags, catalogue::categoryCount> related{};
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const auto colon = line.find(':');
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream head(line.substr(0, colon == std::string::npos ? 0 : colon));
        std::string key;
        head >> key;
        const int c = categoryIndex(key);
        if (colon == std::string::npos || c >= catalogue::categoryCount) {
            error = "line " + std::to_string(number) + ": no category key before \":\"";
            return std::nullopt;
        }
        std::istringstream rest(line.substr(colon + 1));
        while (rest >> key) {
            const int d = categoryIndex(key);
            if (d >= catalogue::categoryCount) {
                error = "line " + std::to_string(number) + ": unknown category " + key;
                return std::nullopt;
            }
            related[c].set(d);
        }
    }
    return related;
}

AssignmentTarget shippedTarget() {
    AssignmentTarget target;
    for (int c = 0; c < catalogue::categoryCount; ++c)
        target.counts[c] = catalogue::countQuoteTable[c + 1];
    target.quotes = catalogue::cantQuotes;
    target.minFamous = 1500;
    return target;
}

namespace {

std::optional<Assignment> assignOnce(const std::vector<Candidate>& all, const AssignmentTarget& target,
                                     const std::vector<char>& leftOut, std::string& error) {
    const Rules rules(target.related);
    constexpr int kCategories = catalogue::categoryCount;
    const long available = std::count(leftOut.begin(), leftOut.end(), 0);
    if (available < target.quotes) {
        error = "only " + std::to_string(available) + " candidates for " + std::to_string(target.quotes) +
                " quotes";
        return std::nullopt;
    }
    Assignment result;
    result.chosen = choose(all, target, rules, leftOut);
    const int n = static_cast<int>(result.chosen.size());
    auto quote = [&](int k) -> const Candidate& { return all[result.chosen[k]]; };
    result.tags.assign(n, Tags());
    std::array<int, kCategories> members{};

    // Each quote's first category: its writer's, or the best one its reader chose; otherwise the category
    // with room whose words it holds most, the strongest quotations choosing first, else a broad one.
    std::vector<int> first(n, -1);
    std::vector<std::pair<int, int>> famousByStrength, reviewedByStrength;
    for (int k = 0; k < n; ++k) {
        const auto& q = quote(k);
        if (q.reviewed.any()) {
            reviewedByStrength.emplace_back(-rules.weight(q, q.primary), k);
            continue;
        }
        if (q.primary >= 0 && rules.eligible(q, q.primary)) {
            first[k] = q.primary;
            ++members[q.primary];
            continue;
        }
        int strongest = 0;
        for (int c = 0; c < kCategories; ++c) {
            if (rules.eligible(q, c) && rules.relevant(q, c))
                strongest = std::max(strongest, rules.weight(q, c));
        }
        famousByStrength.emplace_back(-strongest, k);
    }
    std::sort(famousByStrength.begin(), famousByStrength.end());

    // A reviewed famous line takes the first category its reader chose, or else another of them, that holds
    // fewer famous lines than half its count: every category keeps at least half of its lines written for
    // the app. A line with no such category is left out.
    std::sort(reviewedByStrength.begin(), reviewedByStrength.end());
    std::array<int, kCategories> famousMembers{};
    for (const auto& [strength, k] : reviewedByStrength) {
        const auto& q = quote(k);
        auto takes = [&](int c) {
            return q.reviewed[c] && rules.eligible(q, c) && famousMembers[c] < (target.counts[c] + 1) / 2;
        };
        int pick = takes(q.primary) ? q.primary : -1;
        for (int c = 0; pick < 0 && c < kCategories; ++c) {
            if (takes(c)) pick = c;
        }
        if (pick < 0) {
            result.leftOut.push_back(result.chosen[k]);
            continue;
        }
        first[k] = pick;
        ++members[pick];
        ++famousMembers[pick];
    }

    // The category with room that suits quote k best: the most relevant one, else the broad "aliento" (any
    // tone when `anyTone`), else the emptiest; -1 when no category has room.
    auto bestWithRoom = [&](int k, int except, bool anyTone) {
        const auto& q = quote(k);
        auto hasRoom = [&](int d) { return d != except && members[d] < target.counts[d]; };
        int pick = -1;
        long pickScore = -1;
        for (int d = 0; d < kCategories; ++d) {
            if (!hasRoom(d) || !rules.eligible(q, d) || !rules.relevant(q, d)) continue;
            const long score =
                rules.weight(q, d) * 1000L + (target.counts[d] - members[d]) * 1000L / target.counts[d];
            if (score > pickScore) pick = d, pickScore = score;
        }
        if (pick >= 0) return pick;
        if (hasRoom(rules.aliento) && rules.fits(q, rules.aliento) &&
            (anyTone || rules.eligible(q, rules.aliento)))
            return rules.aliento;
        for (int d = 0; d < kCategories; ++d) {
            if (!hasRoom(d) || !rules.eligible(q, d)) continue;
            const long score = (target.counts[d] - members[d]) * 1000L / target.counts[d];
            if (score > pickScore) pick = d, pickScore = score;
        }
        return pick;
    };

    // A category whose writers gave more than it holds passes its least relevant quotes on.
    for (int c = 0; c < kCategories; ++c) {
        if (members[c] <= target.counts[c]) continue;
        std::vector<std::pair<int, int>> inside;
        for (int k = 0; k < n; ++k) {
            if (first[k] == c) inside.emplace_back(rules.weight(quote(k), c), k);
        }
        std::sort(inside.begin(), inside.end());
        for (const auto& [w, k] : inside) {
            if (members[c] <= target.counts[c]) break;
            // "Aliento" takes a consoling line when no related category has room, where it is listed
            // as fitting; a line that fits nowhere with room is left out.
            const int pick = bestWithRoom(k, c, true);
            --members[c];
            if (pick < 0) {
                result.leftOut.push_back(result.chosen[k]);
                continue;
            }
            ++members[pick];
            first[k] = pick;
        }
    }
    if (!result.leftOut.empty()) return result;
    for (int c = 0; c < kCategories; ++c) {
        if (members[c] > target.counts[c]) {
            error = std::string("no room for the quotes of ") + std::string(catalogue::categoriesDB[c]);
            return std::nullopt;
        }
    }
    for (const auto& [strength, k] : famousByStrength) {
        const int pick = bestWithRoom(k, -1, true);
        if (pick < 0 && quote(k).reviewed.any()) {
            // None of the categories its reader chose has room.
            result.leftOut.push_back(result.chosen[k]);
            continue;
        }
        if (pick < 0) {
            error = "no category has room left";
            return std::nullopt;
        }
        first[k] = pick;
        ++members[pick];
    }
    if (!result.leftOut.empty()) return result;
    for (int k = 0; k < n; ++k)
        result.tags[k].set(first[k]);

    // Further tags where a category still lacks members: the most relevant quotes not yet in it, the
    // scarcest categories first, the broad ones last.
    auto pool = [&](int c) {
        int size = 0;
        for (int k = 0; k < n; ++k)
            size += !result.tags[k][c] && rules.eligible(quote(k), c) && rules.relevant(quote(k), c);
        return size;
    };
    std::vector<std::pair<long, int>> order;
    for (int c = 0; c < kCategories; ++c) {
        const long slack = pool(c) - (target.counts[c] - members[c]);
        order.emplace_back((rules.generic[c] ? 1000000L : 0L) + slack, c);
    }
    std::sort(order.begin(), order.end());
    for (const auto& [slack, c] : order) {
        int missing = target.counts[c] - members[c];
        if (missing <= 0) continue;
        std::vector<std::tuple<int, int, int, int>> ranked;  // relevant, weight, fewer tags, index
        for (int k = 0; k < n; ++k) {
            const auto& q = quote(k);
            const int count = static_cast<int>(result.tags[k].count());
            if (result.tags[k][c] || count >= target.maxTags || !rules.eligible(q, c)) continue;
            ranked.emplace_back(rules.relevant(q, c), rules.weight(q, c), -count, -k);
        }
        std::sort(ranked.begin(), ranked.end(), std::greater<>());
        for (const auto& entry : ranked) {
            if (missing == 0) break;
            result.tags[-std::get<3>(entry)].set(c);
            --missing;
            ++members[c];
        }
        if (missing > 0) {
            error = "not enough quotes for " + std::string(catalogue::categoriesDB[c]);
            return std::nullopt;
        }
    }
    return result;
}

}  // namespace

std::optional<Assignment> assignCategories(const std::vector<Candidate>& all, const AssignmentTarget& target,
                                           std::string& error) {
    // Lines left out free their places for the next candidates: assign again without them until none is.
    std::vector<char> leftOut(all.size(), 0);
    std::vector<int> allLeftOut;
    while (true) {
        auto result = assignOnce(all, target, leftOut, error);
        if (!result && !allLeftOut.empty()) {
            int famous = 0;
            for (int i : allLeftOut)
                famous += all[i].famous;
            error += " (" + std::to_string(allLeftOut.size()) + " left out for want of room, " +
                     std::to_string(famous) + " of them famous)";
        }
        if (!result || result->leftOut.empty()) {
            if (result) result->leftOut = allLeftOut;
            return result;
        }
        for (int i : result->leftOut) {
            leftOut[i] = 1;
            allLeftOut.push_back(i);
        }
        std::sort(allLeftOut.begin(), allLeftOut.end());
    }
}

}  // namespace quotes
