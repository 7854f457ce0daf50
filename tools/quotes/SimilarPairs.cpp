/*
 * Finds pairs of texts whose weighted words have a high cosine similarity. similarPairs counts
 * word stems, weighs them higher the fewer texts hold them, scales each text's weights to length 1
 * and adds up dot products through the postings, so texts with no stem in common are never
 * compared. DistinctPairs works apart from that: it holds pairs read from a table and tells
 * whether two texts form one of them, by duplicateKey.
 */
#include "SimilarPairs.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "PhraseText.h"
#include "TextFile.h"

namespace quotes {

namespace {

// Words that carry grammar rather than a thought, folded; they are not weighed.
const std::set<std::string> kFunctionWords = {
    "a",      "al",  "algo",  "ante",  "antes", "aun",   "aunque", "como", "con",   "contra", "cual",
    "cuando", "de",  "del",   "desde", "donde", "e",     "el",     "ella", "ellos", "en",     "entre",
    "era",    "es",  "esa",   "ese",   "eso",   "esta",  "este",   "esto", "estos", "estas",  "fue",
    "ha",     "han", "hasta", "hay",   "la",    "las",   "le",     "les",  "lo",    "los",    "me",
    "mi",     "mis", "muy",   "ni",    "no",    "nos",   "o",      "para", "pero",  "por",    "porque",
    "que",    "se",  "si",    "sin",   "sino",  "sobre", "son",    "su",   "sus",   "tan",    "te",
    "ti",     "tu",  "tus",   "un",    "una",   "uno",   "unos",   "unas", "y",     "ya",     "yo"};

// Words are cut to their first five letters, so "paso" and "pasos", "camina" and "caminar" weigh as one.
constexpr size_t kStemLetters = 5;

std::vector<std::string> weighedWords(std::string_view text) {
    std::vector<std::string> out;
    for (auto& word : words(fold(text))) {
        if (word.size() < 2 || kFunctionWords.count(word)) continue;
        out.push_back(word.substr(0, kStemLetters));
    }
    return out;
}

}  // namespace

std::vector<SimilarPair> similarPairs(const std::vector<std::string>& texts, double threshold) {
    const int n = static_cast<int>(texts.size());
    std::vector<std::map<std::string, int>> counts(n);
    std::map<std::string, int> documents;
    for (int i = 0; i < n; ++i) {
        for (const auto& word : weighedWords(texts[i]))
            ++counts[i][word];
        for (const auto& [word, count] : counts[i])
            ++documents[word];
    }
    // Each text's words with their weights, normalised so that a dot product is the cosine; postings list
    // the texts holding each word.
    std::vector<std::vector<std::pair<std::string, double>>> vectors(n);
    std::map<std::string, std::vector<std::pair<int, double>>> postings;
    for (int i = 0; i < n; ++i) {
        double norm = 0;
        for (const auto& [word, count] : counts[i]) {
            // Smoothed: a word in every text still weighs a little.
            const double w = count * (std::log((1.0 + n) / (1.0 + documents[word])) + 1.0);
            vectors[i].emplace_back(word, w);
            norm += w * w;
        }
        // A text with no weighed words stays out of the postings and pairs with nothing; dividing
        // by its norm would divide by 0.
        if (norm <= 0) continue;
        for (auto& [word, w] : vectors[i]) {
            w /= std::sqrt(norm);
            postings[word].emplace_back(i, w);
        }
    }
    std::vector<SimilarPair> pairs;
    std::vector<double> dot(n, 0.0);
    std::vector<int> touched;
    for (int i = 0; i < n; ++i) {
        for (const auto& [word, w] : vectors[i]) {
            for (const auto& [j, v] : postings[word]) {
                // Skipping j <= i gives each pair once, lower index first, and no text paired with
                // itself.
                if (j <= i) continue;
                // The weights are positive, so 0 means j has not been reached yet for this i, and
                // it is listed just once.
                if (dot[j] == 0) touched.push_back(j);
                dot[j] += w * v;
            }
        }
        // Sorted so that the pairs come out by i, then by j, rather than in the order the words
        // reached them.
        std::sort(touched.begin(), touched.end());
        for (int j : touched) {
            if (dot[j] > threshold) pairs.push_back({i, j, dot[j]});
            // dot serves every i in turn; clearing the touched entries readies it without a pass
            // over all n.
            dot[j] = 0;
        }
        touched.clear();
    }
    return pairs;
}

std::optional<DistinctPairs> DistinctPairs::parse(std::string_view text, std::string& error) {
    DistinctPairs result;
    for (const auto& [number, content] : tableRows(text)) {
        const auto bar = content.find(" || ");
        if (bar == std::string_view::npos) {
            error = "line " + std::to_string(number) + ": not \"text || text\"";
            return std::nullopt;
        }
        auto one = duplicateKey(content.substr(0, bar));
        auto other = duplicateKey(content.substr(bar + 4));
        // The smaller key goes first, here and in contains, so the order of the two texts does not
        // matter.
        if (other < one) std::swap(one, other);
        result.pairs_.emplace(std::move(one), std::move(other));
    }
    return result;
}

bool DistinctPairs::contains(std::string_view one, std::string_view other) const {
    auto a = duplicateKey(one), b = duplicateKey(other);
    if (b < a) std::swap(a, b);
    return pairs_.count({a, b}) > 0;
}

}  // namespace quotes
