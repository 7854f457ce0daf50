/*
 * Checks that the category tables stay in step, since a category is reached by its position, its
 * label, its key or its reminder code. The main test follows each sample from label to key, count
 * and code, then back from the code to the key. The others cover entries without a key, labels
 * shown under another text, codes outside the range and the totals.
 */
#include "content/Catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

using namespace catalogue;

TEST(Catalogue, LabelsLeadToKeyCountAndReminderCode) {
    struct Case {
        int position;
        std::string_view label, key;
        int count, code;
    };
    // No single rule turns a label into its key: "Acción" loses its accent, "Depresión" keeps it,
    // and "Encontrarte a ti mismo" shrinks to its first word. Keys therefore have to be looked up.
    for (const auto& c : std::vector<Case>{{5, "Acción", "accion", 56, 1},
                                           {7, "Aliento", "aliento", 3592, 2},
                                           {18, "Encontrarte a ti mismo", "encontrarte", 103, 33},
                                           {19, "Depresión", "depresión", 124, 32},
                                           {22, "Éxito", "exito", 303, 7},
                                           {29, "Rendirse", "rendirse", 102, 27},
                                           {35, "Sabiduría", "sabiduría", 30, 17},
                                           {36, "Ser tú mismo", "ser", 434, 30},
                                           {37, "Superación", "superación", 136, 18},
                                           {40, "Vida", "vida", 219, 20}}) {
        // Positions count from 1 while the array counts from 0.
        EXPECT_EQ(categories[c.position - 1], c.label);
        EXPECT_EQ(keyForLabel(c.label), c.key) << c.label;
        EXPECT_EQ(countForEntry(c.position), c.count) << c.label;
        EXPECT_EQ(reminderCodeForKey(c.key), c.code) << c.label;
        EXPECT_EQ(columnForReminderCode(c.code), c.key) << c.label;
    }
}

TEST(Catalogue, FixedEntriesHaveNoKey) {
    for (std::string_view entry :
         {"Buscar", "Favoritas", "Brioluz-Todas las frases", "Brioluz", "Amistades"}) {
        EXPECT_FALSE(keyForLabel(entry)) << entry;
    }
    EXPECT_EQ(countForEntry(4), 6524);
    EXPECT_FALSE(countForEntry(3));
    // 41 lies just past "Vida" at position 40 and must give no count.
    EXPECT_FALSE(countForEntry(41));
}

TEST(Catalogue, ShownTextsDifferOnlyForFiveLabels) {
    int differing = 0;
    for (std::string_view entry : categories)
        differing += shownText(entry) != entry;
    EXPECT_EQ(differing, 5);
    EXPECT_EQ(shownText("Estados"), "Para tus Estados");
    EXPECT_EQ(shownText("Superación"), "Superación personal");
    EXPECT_EQ(shownText("Auto-ayuda"), "Auto-ayuda");
}

TEST(Catalogue, ReminderCodesOutsideTheCategories) {
    EXPECT_EQ(columnForReminderCode(0), "favourites");
    EXPECT_FALSE(columnForReminderCode(-1));
    EXPECT_FALSE(columnForReminderCode(37));
    // The lookup expects the exact key, so this capitalised form finds nothing.
    EXPECT_FALSE(reminderCodeForKey("Amor"));
}

TEST(Catalogue, TablesAgree) {
    // The first element is left out of the sum.
    EXPECT_EQ(std::accumulate(countQuoteTable.begin() + 1, countQuoteTable.end(), 0), 8310);
    // Sets ignore order and repeats, so only the membership of the two tables must match.
    EXPECT_EQ(std::set<std::string_view>(categoriesDB.begin(), categoriesDB.end()),
              std::set<std::string_view>(ordenInsercionDB.begin(), ordenInsercionDB.end()));
    EXPECT_EQ(std::set<std::string_view>(categoriesDB.begin(), categoriesDB.end()).size(), 36u);
}
