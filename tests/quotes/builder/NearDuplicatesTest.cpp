/*
 * Keeps three proverbs, then offers five more and checks which earlier text each one is taken to
 * vary. The answers are positions in the order of keeping, so the first three calls must run first
 * and in that order.
 */
#include "NearDuplicates.h"

#include <gtest/gtest.h>

using namespace quotes;

TEST(NearDuplicates, CatchesVariantsOfAKeptText) {
    NearDuplicates variants;
    EXPECT_EQ(variants.keep("Al que madruga, Dios lo ayuda."), -1);
    EXPECT_EQ(variants.keep("Un buen padre vale por cien maestros."), -1);
    EXPECT_EQ(variants.keep("El progreso consiste en renovarse."), -1);
    struct Case {
        std::string text;
        int of;
    };
    for (const auto& c : std::vector<Case>{{"A quien madruga, Dios le ayuda.", 0},
                                           {"Un padre vale por cien maestros.", 1},
                                           {"El verdadero progreso consiste en renovarse.", 2},
                                           {"Quien madruga encuentra el camino despejado.", -1},
                                           {"Un maestro vale por cien libros.", -1}}) {
        // Shared words alone are not enough: "Un maestro vale por cien libros." has most words of
        // text 1, yet must give -1.
        EXPECT_EQ(variants.keep(c.text), c.of) << c.text;
    }
}
