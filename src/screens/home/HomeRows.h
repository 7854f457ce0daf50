#pragma once
// The rows of the home list, top to bottom, and what a tap on each hands to the next scene; the
// row's measures; what the back key does on the home list.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ViewerRequest.h"

namespace brioluz {

enum class HomeRowKind { Search, Favourites, OwnQuotes, AllQuotes, Category };

struct HomeRow {
    HomeRowKind kind = HomeRowKind::Category;
    std::string title;     // as shown
    std::string subtitle;  // empty when none
    std::string icon;
    std::optional<int> count;
    std::string_view scene;  // where a tap leads
    ViewerRequest request;   // handed on; its title is the catalogue label, not the shown text
};

// All 40 rows; the own-quotes count shows only when the collection is loaded.
std::vector<HomeRow> homeRows(std::optional<int> ownQuotesCount);

namespace homeRow {
inline constexpr double kHeight = 80;
inline constexpr double kCardInset = 23, kCardHeight = 57, kCardRadius = 18;
inline constexpr double kIconX = 52, kIconSize = 53;
inline constexpr double kOwnIconSize = 68;
inline constexpr double kTitleX = 104, kOwnTitleX = 114;  // the second is the type scale's titlePadd
inline constexpr double kTitleSize = 26, kSubtitleSize = 18, kCountSize = 20;
inline constexpr double kTitleWrapInset = 138;  // the titles wrap at the content width less this
inline constexpr double kTitleLift = 9, kSubtitleDrop = 19;
inline constexpr double kSeparatorWidth = 1.5;
// Centre of the row at 0-based `index`, from the top of the list.
inline constexpr double centreY(int index) {
    return kHeight / 2 + kHeight * index;
}
// The own-quotes icon's centre: its left edge lies 5 left of the other icons'.
inline constexpr double ownIconX() {
    return kIconX - kIconSize / 2 - 5 + kOwnIconSize / 2;
}
}  // namespace homeRow

enum class HomeBack { Nothing, ClosePopup, AskToExit };

// The back key on the home list: while the theme panel is out only a registered close function acts;
// nothing acts before the scene has been fully shown once.
HomeBack homeBackAction(bool isTheme, bool backAllowed, bool popupRegistered);

}  // namespace brioluz
