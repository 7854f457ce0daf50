/*
 * Checks the search for lines that say the same thing in other words, and the list of pairs
 * already read and found to differ. The search returns positions in the input with their cosine,
 * and the threshold decides how many pairs come back. The list is parsed from text and then asked
 * about two phrases at a time.
 */
#include "SimilarPairs.h"

#include <gtest/gtest.h>

using namespace quotes;

TEST(SimilarPairs, FindsTheSameThoughtInOtherWordsAndNotAnother) {
    const std::vector<std::string> texts = {
        "Cada paso pequeño te acerca a tu meta.",
        "El sol sale para todos, también para ti.",
        "Cada pequeño paso te acerca un poco más a tu meta.",
        "La amistad verdadera se nota en los días difíciles.",
        "Respira hondo: hoy también es un buen día para empezar.",
        "Los días difíciles enseñan quién es un amigo de verdad.",
    };
    const auto pairs = similarPairs(texts, kSameIdeaCosine);
    ASSERT_EQ(pairs.size(), 1u);
    // The smaller position comes first in the pair.
    EXPECT_EQ(pairs[0].first, 0);
    EXPECT_EQ(pairs[0].second, 2);
    EXPECT_GT(pairs[0].cosine, kSameIdeaCosine);
    // The small margin allows for rounding in the floating-point sums.
    EXPECT_LE(pairs[0].cosine, 1.0 + 1e-9);

    // The same texts at a lower threshold also pair the two lines on friendship.
    bool friendship = false;
    for (const auto& p : similarPairs(texts, 0.2))
        friendship |= p.first == 3 && p.second == 5;
    EXPECT_TRUE(friendship);
    // With fewer than two texts there is nothing to pair.
    EXPECT_TRUE(similarPairs({}, kSameIdeaCosine).empty());
    EXPECT_TRUE(similarPairs({"Uno solo."}, kSameIdeaCosine).empty());
}

TEST(DistinctPairs, MatchesAReviewedPairInEitherOrder) {
    std::string error;
    const auto pairs = DistinctPairs::parse(
        "# reviewed\n"
        "Amar es dar. || Amar es dar sin esperar nada.\n\n",
        error);
    ASSERT_TRUE(pairs) << error;
    EXPECT_EQ(pairs->size(), 1u);
    // Besides the swapped order, case and the final stop are ignored.
    EXPECT_TRUE(pairs->contains("Amar es dar sin esperar nada.", "amar es dar"));
    EXPECT_FALSE(pairs->contains("Amar es dar.", "Amar es vivir."));

    // A single bar does not separate the two texts, so the row is refused and the message names
    // its line.
    EXPECT_FALSE(DistinctPairs::parse("Amar es dar. | Amar es vivir.\n", error));
    EXPECT_NE(error.find("line 1"), std::string::npos);
}
