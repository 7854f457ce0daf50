// The reminder sources as the settings screen selects, stores and sums them up, and the time it opens on.
#include <gtest/gtest.h>

#include "model/ReminderChoices.h"

namespace brioluz {
namespace {

using Items = std::vector<std::string>;

// Scans the rows for an exact label match, accents included, so the tests can name a row without
// fixing its position; -1 means no row has that label.
int rowOf(std::string_view label) {
    for (int row = 0; row < kSourceRowCount; ++row)
        if (sourceRowLabel(row) == label) return row;
    return -1;
}

TEST(SourceRows, LabelsInScreenOrderWithTheirReminderCodes) {
    EXPECT_EQ(sourceRowLabel(0), "Todas");
    EXPECT_EQ(sourceRowLabel(1), "Favoritas");
    EXPECT_EQ(sourceRowLabel(2), "Acción");
    EXPECT_EQ(sourceRowLabel(37), "Vida");
    // A row's code is separate from its position: "Vida" sits at row 37 but stores "20".
    EXPECT_EQ(sourceRowItem(0), "-1");
    EXPECT_EQ(sourceRowItem(1), "0");
    EXPECT_EQ(sourceRowItem(rowOf("Acción")), "1");
    EXPECT_EQ(sourceRowItem(rowOf("Amor")), "3");
    EXPECT_EQ(sourceRowItem(rowOf("Auto-mejora")), "36");
    EXPECT_EQ(sourceRowItem(rowOf("Vida")), "20");
}

TEST(SourceSelection, ReadsTheStoredSourcesAndWritesThemBackInRowOrder) {
    // No stored value selects every row, which is written back as the single item "-1" rather than
    // as one code per row.
    const SourceSelection all = SourceSelection::fromItems(std::nullopt);
    EXPECT_EQ(all.count(), kSourceRowCount);
    EXPECT_EQ(all.items(), Items{"-1"});

    // Stored in any order, written back in the order of the rows.
    const SourceSelection some = SourceSelection::fromItems(Items{"20", "0", "3"});
    EXPECT_TRUE(some.selected(kFavouritesRow));
    EXPECT_TRUE(some.selected(rowOf("Amor")));
    EXPECT_FALSE(some.selected(kAllRow));
    EXPECT_EQ(some.count(), 3);
    EXPECT_EQ(some.items(), (Items{"0", "3", "20"}));
    EXPECT_EQ(some.summary(), "Favoritas, Amor, Vida");

    // A code that belongs to no row is dropped, leaving nothing selected.
    EXPECT_EQ(SourceSelection::fromItems(Items{"99"}).count(), 0);
}

TEST(SourceSelection, TodasIsSelectedExactlyWhenEveryOtherRowIs) {
    SourceSelection s = SourceSelection::fromItems(Items{"-1"});
    // Clearing one row also clears Todas, so two of the 38 rows go and 36 remain; the summary
    // names three and counts the other 33.
    s.toggle(kFavouritesRow);
    EXPECT_FALSE(s.selected(kAllRow));
    EXPECT_EQ(s.count(), 36);
    EXPECT_EQ(s.summary(), "Acción, Adversidad, Aliento y 33 más.");
    EXPECT_EQ(s.items().size(), 36u);

    s.toggle(kFavouritesRow);  // the last unselected row
    EXPECT_TRUE(s.selected(kAllRow));
    EXPECT_EQ(s.summary(), "Todas");

    // Toggling Todas acts on all rows at once: it clears a full selection, and from an empty one
    // selects everything.
    s.toggle(kAllRow);
    EXPECT_EQ(s.count(), 0);
    EXPECT_EQ(s.summary(), "");
    EXPECT_TRUE(s.items().empty());

    s.toggle(kAllRow);
    EXPECT_EQ(s.count(), kSourceRowCount);
}

TEST(SourceSelection, SummaryNamesThreeAndCountsTheRest) {
    SourceSelection s = SourceSelection::fromItems(Items{"0"});
    EXPECT_EQ(s.summary(), "Favoritas");
    for (const char* label : {"Acción", "Adversidad", "Aliento", "Amistad"})
        s.toggle(rowOf(label));
    // Five rows are selected: the first three in row order are named, and 5 - 3 = 2 are counted.
    EXPECT_EQ(s.summary(), "Favoritas, Acción, Adversidad y 2 más.");
}

TEST(InitialReminderTime, SavedTimeElseTheLatestReminderTimeOfDay) {
    EXPECT_EQ(initialReminderTime(std::string("7-3-PM"), 9, 0), (ReminderTime{7, 3, true}));
    // Midnight's hour is stored here as 12 but comes back as 0 with the PM flag false.
    EXPECT_EQ(initialReminderTime(std::string("12-30-AM"), 9, 0), (ReminderTime{0, 30, false}));
    EXPECT_EQ(initialReminderTime(std::nullopt, 0, 0), (ReminderTime{0, 0, false}));
    EXPECT_EQ(initialReminderTime(std::nullopt, 18, 20), (ReminderTime{6, 20, true}));
    // Unreadable text falls back to the given time just as a missing one does; noon keeps hour 12
    // with the PM flag true.
    EXPECT_EQ(initialReminderTime(std::string("bad"), 12, 5), (ReminderTime{12, 5, true}));
}

}  // namespace
}  // namespace brioluz
