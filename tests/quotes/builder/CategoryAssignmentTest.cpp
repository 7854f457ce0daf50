#include "CategoryAssignment.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "StoredOrder.h"

using namespace quotes;

namespace {

int index(std::string_view key) {
    const auto& keys = catalogue::categoriesDB;
    return static_cast<int>(std::find(keys.begin(), keys.end(), key) - keys.begin());
}

// A small collection: every category asks for 3 quotes, "aliento" for 12, out of 40 shipped quotes.
AssignmentTarget smallTarget() {
    AssignmentTarget target;
    target.counts.fill(3);
    target.counts[index("aliento")] = 12;
    target.quotes = 40;
    target.minFamous = 5;
    return target;
}

std::vector<Candidate> candidates(int own, int famous) {
    std::vector<Candidate> all;
    for (int i = 0; i < own + famous; ++i) {
        Candidate c;
        c.famous = i >= own;
        c.primary = c.famous ? -1 : i % catalogue::categoryCount;
        c.relevance[(i * 7) % catalogue::categoryCount] = 1 + i % 3;
        c.upbeat = i % 4;
        c.length = 40 + (i * 13) % 200;
        c.sad = i % 9 == 0;
        all.push_back(c);
    }
    return all;
}

}  // namespace

TEST(AssignCategories, FillsEveryCountAndTagsEveryQuote) {
    const auto target = smallTarget();
    for (const auto& [own, famous] : std::vector<std::pair<int, int>>{{40, 0}, {36, 20}, {10, 60}}) {
        const auto all = candidates(own, famous);
        std::string error;
        const auto result = assignCategories(all, target, error);
        ASSERT_TRUE(result) << error;
        ASSERT_EQ(result->chosen.size(), 40u);
        std::array<int, catalogue::categoryCount> members{};
        int famousKept = 0;
        for (size_t k = 0; k < result->chosen.size(); ++k) {
            const auto& q = all[result->chosen[k]];
            famousKept += q.famous;
            EXPECT_GE(result->tags[k].count(), 1u);
            EXPECT_LE(result->tags[k].count(), static_cast<size_t>(target.maxTags));
            if (q.sad) {
                for (auto key : {"aliento", "ser", "estados", "positivo", "felicidad", "exito", "belleza"}) {
                    if (index(key) == q.primary) continue;
                    EXPECT_FALSE(result->tags[k][index(key)]) << key;
                }
            }
            if (q.length > 90) {
                EXPECT_FALSE(result->tags[k][index("estados")]);
            }
            for (int c = 0; c < catalogue::categoryCount; ++c)
                members[c] += result->tags[k][c];
        }
        EXPECT_EQ(members, target.counts) << own << " own, " << famous << " famous";
        EXPECT_GE(famousKept, std::min(famous, target.minFamous));
    }
}

TEST(AssignCategories, KeepsTheWritersCategoryWhileItHasRoom) {
    const auto all = candidates(40, 0);
    std::string error;
    const auto result = assignCategories(all, smallTarget(), error);
    ASSERT_TRUE(result) << error;
    for (size_t k = 0; k < result->chosen.size(); ++k) {
        const auto& q = all[result->chosen[k]];
        EXPECT_TRUE(result->tags[k][q.primary]) << k;
    }
}

// A writer's category with more lines than its count passes the surplus only to the categories listed as
// fitting it; what finds no room there is left out and a spare candidate takes its place.
TEST(AssignCategories, PassesSurplusLinesOnlyToFittingCategories) {
    auto target = smallTarget();
    target.quotes = 52;  // few spare candidates: more surplus lines than quotes to drop
    target.minFamous = 10;
    const int ruptura = index("ruptura"), tiempos = index("tiempos");
    target.related[ruptura].set(tiempos);
    auto all = candidates(36, 14);
    for (int i = 0; i < 10; ++i) {  // 9 lines for a count of 3; the one fitting category is full
        Candidate c;
        c.primary = i < 8 ? ruptura : tiempos;
        c.relevance[index("amistad")] = 2;  // words that would pull it into an unrelated category
        c.length = 50;
        all.push_back(c);
    }
    std::string error;
    const auto result = assignCategories(all, target, error);
    ASSERT_TRUE(result) << error;
    ASSERT_EQ(result->chosen.size(), 52u);
    int inRuptura = 0;
    for (size_t k = 0; k < result->chosen.size(); ++k) {
        if (all[result->chosen[k]].primary != ruptura || result->chosen[k] < 50) continue;
        inRuptura += result->tags[k][ruptura];
        for (int c = 0; c < catalogue::categoryCount; ++c) {
            if (c != ruptura && c != tiempos) {
                EXPECT_FALSE(result->tags[k][c]) << catalogue::categoriesDB[c];
            }
        }
    }
    EXPECT_GT(inRuptura, 0);
    EXPECT_FALSE(result->leftOut.empty());
    for (int i : result->leftOut) {
        EXPECT_EQ(all[i].primary, ruptura);
        EXPECT_FALSE(std::binary_search(result->chosen.begin(), result->chosen.end(), i));
    }
}

TEST(ParseRelated, ReadsKeysAndRefusesUnknownOnes) {
    std::string error;
    const auto related = parseRelated("# comment\nruptura: tiempos depresión\n\n", error);
    ASSERT_TRUE(related) << error;
    EXPECT_TRUE((*related)[index("ruptura")][index("depresión")]);
    EXPECT_EQ((*related)[index("ruptura")].count(), 2u);
    EXPECT_TRUE((*related)[index("amor")].none());
    EXPECT_FALSE(parseRelated("ruptura: amistades\n", error));
    EXPECT_FALSE(parseRelated("ruptura tiempos\n", error));
}

TEST(AssignCategories, FailsWithTooFewCandidates) {
    std::string error;
    EXPECT_FALSE(assignCategories(candidates(20, 5), smallTarget(), error));
    EXPECT_NE(error.find("candidates"), std::string::npos);
}

TEST(StoredOrder, IsFixedBySeedAndBreaksRuns) {
    std::vector<std::string> groups;
    for (int i = 0; i < 300; ++i)
        groups.push_back(i < 200 ? "refranes" : "g" + std::to_string(i % 7));
    const auto order = storedOrder(groups, 7);
    EXPECT_EQ(order, storedOrder(groups, 7));
    EXPECT_NE(order, storedOrder(groups, 8));
    auto sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(sorted[i], i);
    for (int i = 2; i < 20; ++i) {
        EXPECT_FALSE(groups[order[i]] == groups[order[i - 1]] && groups[order[i]] == groups[order[i - 2]])
            << i;
    }
}

// A famous line placed by a reader goes only to the categories it was given, and famous lines fill at most
// half of any category; one that finds none of its categories with room is left out, not sent to "aliento".
TEST(AssignCategories, PlacesReviewedLinesOnlyWhereTheirReaderPutThem) {
    const auto target = smallTarget();
    auto all = candidates(46, 0);
    const int verdad = index("verdad"), vida = index("vida");
    for (int k = 0; k < 5; ++k) {
        Candidate c;
        c.famous = true;
        c.length = 60;
        c.upbeat = 3;
        c.reviewed.set(verdad);
        if (k == 4) c.reviewed.set(vida);
        c.primary = verdad;
        all.push_back(c);
    }
    std::string error;
    const auto result = assignCategories(all, target, error);
    ASSERT_TRUE(result) << error;
    int famousInVerdad = 0, famousKept = 0;
    for (size_t k = 0; k < result->chosen.size(); ++k) {
        const auto& q = all[result->chosen[k]];
        if (!q.famous) continue;
        ++famousKept;
        EXPECT_EQ((result->tags[k] & ~q.reviewed).count(), 0u) << result->tags[k];
        famousInVerdad += result->tags[k][verdad];
    }
    EXPECT_EQ(famousInVerdad, 2);  // half of 3, rounded up
    EXPECT_EQ(famousKept, 3);      // the line also given "vida" goes there
    EXPECT_EQ(result->leftOut.size(), 2u);
    for (int i : result->leftOut)
        EXPECT_TRUE(all[i].famous);
}
