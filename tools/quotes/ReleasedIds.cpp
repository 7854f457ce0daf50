/*
 * Reads the released lines and gives every line of a new build an id from 1 to n, n being the
 * number of new lines. assignIdsWithMended works in passes from strict to loose: the same text,
 * the same duplicateKey, then word overlap. A line or released line matched in one pass is out of
 * the later ones, so the order of the passes decides which match wins. Lines left over then take
 * the unused ids.
 */
#include "ReleasedIds.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <tuple>

#include "PhraseText.h"
#include "TextFile.h"

namespace quotes {

std::optional<std::vector<ReleasedLine>> parseReleasedIds(std::string_view text, std::string& error) {
    std::vector<ReleasedLine> lines;
    std::set<int> ids;
    for (const auto& [number, row] : tableRows(text)) {
        const auto tab1 = row.find('\t');
        const auto tab2 = tab1 == std::string_view::npos ? tab1 : row.find('\t', tab1 + 1);
        ReleasedLine line;
        const auto idText = row.substr(0, tab1);
        const auto [end, ec] = std::from_chars(idText.data(), idText.data() + idText.size(), line.id);
        // Without a first tab, tab2 is npos too, so one test covers both. The id is inserted last,
        // so only an otherwise good row claims it.
        if (tab2 == std::string_view::npos || ec != std::errc() || end != idText.data() + idText.size() ||
            line.id < 1 || !ids.insert(line.id).second) {
            error = "line " + std::to_string(number) + ": expected a new id, a phrase and an author";
            return std::nullopt;
        }
        line.text = std::string(row.substr(tab1 + 1, tab2 - tab1 - 1));
        line.author = std::string(row.substr(tab2 + 1));
        const std::string piece = "//(" + line.author + ")";
        // With author "Ana", a phrase ending in "//(Ana)" loses that piece; a phrase that is
        // nothing but the piece stays whole.
        if (line.author != "-" && line.text.size() > piece.size() && line.text.ends_with(piece))
            line.text.resize(line.text.size() - piece.size());
        lines.push_back(std::move(line));
    }
    return lines;
}

namespace {

// Sorted and without repeats, as set_intersection and the counts in overlapOfSets need.
std::vector<std::string> wordSet(std::string_view text) {
    auto w = words(fold(text));
    std::sort(w.begin(), w.end());
    w.erase(std::unique(w.begin(), w.end()), w.end());
    return w;
}

double overlapOfSets(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // Without this, two empty sets would divide 0 by 0.
    if (a.empty() || b.empty()) return 0;
    std::vector<std::string> shared;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(shared));
    // Sets of 4 and 5 words sharing 4 give 4 / (4 + 5 - 4) = 0.8.
    return static_cast<double>(shared.size()) / static_cast<double>(a.size() + b.size() - shared.size());
}

constexpr size_t kMinOverlapWords = 4;

}  // namespace

double wordOverlap(std::string_view one, std::string_view other) {
    return overlapOfSets(wordSet(one), wordSet(other));
}

// mendedReleased must run parallel to released, since one index reads both. Take new lines A, B, C
// and released ids 1 (B), 2 (a quote now gone) and 5 (C): B keeps 1, C cannot keep 5 as n is 3, so
// A takes 2 and C takes 3; freed holds 2.
IdAssignment assignIdsWithMended(const std::vector<std::string>& lines,
                                 const std::vector<ReleasedLine>& released,
                                 const std::vector<std::string>& mendedReleased, double minOverlap) {
    const int n = static_cast<int>(lines.size());
    IdAssignment a;
    a.ids.assign(n, 0);
    a.how.assign(n, IdMatch::reassigned);
    a.matched.assign(n, -1);
    std::vector<bool> taken(released.size(), false);
    // Only released ids that fit the new range can be kept.
    auto keep = [&](int line, int r, IdMatch how) {
        a.ids[line] = released[r].id;
        a.how[line] = how;
        a.matched[line] = r;
        taken[r] = true;
    };
    auto usable = [&](int r) { return !taken[r] && released[r].id <= n; };

    // Each pass looks up the lines still without an id in an index of the released lines still free.
    auto matchBy = [&](auto key, auto releasedKeys, IdMatch how) {
        std::map<std::string, std::vector<int>> index;
        for (int r = 0; r < static_cast<int>(released.size()); ++r) {
            if (!usable(r)) continue;
            for (const auto& k : releasedKeys(r))
                index[k].push_back(r);
        }
        for (int i = 0; i < n; ++i) {
            // 0 marks a line without an id, which works because parsed released ids start at 1.
            if (a.ids[i]) continue;
            const auto found = index.find(key(lines[i]));
            if (found == index.end()) continue;
            for (int r : found->second) {
                // An earlier line of this pass may have taken r after the index was built; the
                // next r under the same key is then tried.
                if (!usable(r)) continue;
                keep(i, r, how);
                break;
            }
        }
    };
    matchBy([](const std::string& t) { return t; },
            [&](int r) { return std::vector<std::string>{released[r].text}; }, IdMatch::exact);
    matchBy(
        [](const std::string& t) { return duplicateKey(t); },
        [&](int r) {
            return std::vector<std::string>{duplicateKey(released[r].text), duplicateKey(mendedReleased[r])};
        },
        IdMatch::corrected);

    // Nearly the same words: every pair above the bar, best first, ties by line then released order.
    std::vector<std::vector<std::string>> releasedWords(released.size());
    for (size_t r = 0; r < released.size(); ++r) {
        if (usable(static_cast<int>(r))) releasedWords[r] = wordSet(mendedReleased[r]);
    }
    std::vector<std::tuple<double, int, int>> pairs;
    for (int i = 0; i < n; ++i) {
        if (a.ids[i]) continue;
        const auto w = wordSet(lines[i]);
        if (w.size() < kMinOverlapWords) continue;
        for (int r = 0; r < static_cast<int>(released.size()); ++r) {
            if (!usable(r) || releasedWords[r].size() < kMinOverlapWords) continue;
            const double o = overlapOfSets(w, releasedWords[r]);
            // Negated, so that the ascending sort puts the highest overlap first.
            if (o >= minOverlap) pairs.emplace_back(-o, i, r);
        }
    }
    std::sort(pairs.begin(), pairs.end());
    for (const auto& [o, i, r] : pairs) {
        // A better pair may already have used up the line or the released line.
        if (a.ids[i] || !usable(r)) continue;
        keep(i, r, IdMatch::overlap);
    }

    std::vector<bool> held(n + 1, false);
    for (int id : a.ids)
        held[id] = true;
    for (size_t r = 0; r < released.size(); ++r) {
        if (!taken[r] && released[r].id <= n) a.freed.push_back(released[r].id);
    }
    std::sort(a.freed.begin(), a.freed.end());
    int next = 1;
    for (int i = 0; i < n; ++i) {
        if (a.ids[i]) continue;
        // The search stops by n: with distinct released ids, the held ones are distinct and within
        // 1..n, and a line still without an id means fewer than n are held.
        while (held[next])
            ++next;
        a.ids[i] = next;
        held[next] = true;
    }
    return a;
}

}  // namespace quotes
