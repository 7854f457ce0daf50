/*
 * Checks the rows of the home list and the choice made for the back key, both through plain
 * function calls without a running app. The row tests pass the number of own quotes to homeRows
 * and read the result by position, because the order of the rows is part of what is pinned. Each
 * row carries what is shown and, apart from that, the request handed to the scene it opens, and
 * the two may differ. The tests share no state and can run in any order.
 */
#include "screens/home/HomeRows.h"

#include <gtest/gtest.h>

#include "core/Navigation.h"

namespace brioluz {
namespace {

TEST(HomeRows, FixedRowsThenTheCategoriesInCatalogueOrder) {
    const std::vector<HomeRow> rows = homeRows(12);
    // Rows 0 to 3 are fixed and 36 categories follow, 4 + 36 = 40. This is an ASSERT because the
    // loop below indexes up to 39.
    ASSERT_EQ(rows.size(), 40u);
    // The list type is not simply the row's index: rows 0, 1 and 2 have types 1, 2 and 0. From row
    // 3 on, the cases have equal numbers.
    struct Case {
        std::size_t index;
        std::string title, subtitle, icon;
        std::optional<int> count;
        std::string_view scene;
        int type;
        std::string category;
    };
    for (const Case& c : std::vector<Case>{
             {0, "Buscar", "", "search", std::nullopt, scene::search, 1, "Buscar"},
             {1, "Favoritas", "", "star", std::nullopt, scene::viewer, 2, "Favoritas"},
             {2, "MIS FRASES", "", "myQuotesIcon", 12, scene::viewer, 0, "MIS FRASES"},
             {3, "Brioluz", "Todas las frases", "description", 6524, scene::viewer, 3, "Brioluz"},
             {4, "Acción", "", "description", 56, scene::viewer, 4, "Acción"},
             {9, "Auto-ayuda", "", "description", 290, scene::viewer, 9, "Auto-ayuda"},
             {21, "Éxito", "", "description", 303, scene::viewer, 21, "Éxito"},
             {36, "Superación personal", "", "description", 136, scene::viewer, 36, "Superación"},
             {39, "Vida", "", "description", 219, scene::viewer, 39, "Vida"},
         }) {
        // The 12 passed in must come back as the count of row 2, while the other counts do not
        // depend on it.
        const HomeRow& r = rows[c.index];
        EXPECT_EQ(r.title, c.title) << c.index;
        EXPECT_EQ(r.subtitle, c.subtitle) << c.index;
        EXPECT_EQ(r.icon, c.icon) << c.index;
        EXPECT_EQ(r.count, c.count) << c.index;
        EXPECT_EQ(r.scene, c.scene) << c.index;
        EXPECT_EQ(listType(r.request), c.type) << c.index;
        EXPECT_EQ(r.request.title, c.category) << c.index;
    }
}

TEST(HomeRows, FiveCategoriesShowALongerLabelButPassTheirOwn) {
    const std::vector<HomeRow> rows = homeRows(0);
    // Pairs of the passed name and the shown label, gathered in row order, so the comparison pins
    // the order as well as the names.
    std::vector<std::pair<std::string, std::string>> renamed;
    for (const HomeRow& r : rows)
        if (r.kind == HomeRowKind::Category && r.title != r.request.title)
            renamed.emplace_back(r.request.title, r.title);
    EXPECT_EQ(renamed,
              (std::vector<std::pair<std::string, std::string>>{{"Estados", "Para tus Estados"},
                                                                {"Rendirse", "No Rendirse"},
                                                                {"Positivo", "Positivismo"},
                                                                {"Ruptura", "Ruptura de pareja"},
                                                                {"Superación", "Superación personal"}}));
}

TEST(HomeRows, AnUnloadedOwnCollectionShowsNoCount) {
    EXPECT_FALSE(homeRows(std::nullopt)[2].count.has_value());
    // An empty optional never equals 0, so this also proves that a loaded but empty collection
    // shows its zero.
    EXPECT_EQ(homeRows(0)[2].count, 0);
}

TEST(HomeBackAction, ThePanelAndTheFirstShowingHoldTheBackKey) {
    // In the cases listed, nothing happens while permite is false. Once it is true an open popup
    // is closed first, and the exit question comes only with both other flags false.
    struct Case {
        bool isTheme, permite, popup;
        HomeBack action;
    };
    for (const Case& c : std::vector<Case>{{false, false, false, HomeBack::Nothing},
                                           {false, false, true, HomeBack::Nothing},
                                           {true, true, false, HomeBack::Nothing},  // still sliding in
                                           {true, true, true, HomeBack::ClosePopup},
                                           {false, true, true, HomeBack::ClosePopup},
                                           {false, true, false, HomeBack::AskToExit}}) {
        // The flags print as digits without spaces: "011" is the case false, true, true.
        EXPECT_EQ(homeBackAction(c.isTheme, c.permite, c.popup), c.action)
            << c.isTheme << c.permite << c.popup;
    }
}

}  // namespace
}  // namespace brioluz
