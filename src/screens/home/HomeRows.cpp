/*
 * Builds the data of the home list, without drawing any of it, and decides what the back key does
 * there. Labels and counts come from the catalogue, whose entries are addressed by a position from
 * 1; each row also carries the scene and the request that a tap hands on.
 */
#include "screens/home/HomeRows.h"

#include "content/Catalogue.h"
#include "content/Text.h"
#include "core/Navigation.h"

namespace brioluz {

namespace {
// A fixed entry's label and, after its "-", subtitle.
HomeRow fixedRow(int position, HomeRowKind kind, std::string icon, std::string_view scene,
                 ListSource source) {
    // Positions count from 1 and the array from 0, so position 2 reads categories[1]. Only the
    // first two pieces are used.
    const std::vector<std::string> pieces = split(catalogue::categories[position - 1], "-");
    HomeRow r;
    r.kind = kind;
    r.title = pieces[0];
    if (pieces.size() > 1) r.subtitle = pieces[1];
    r.icon = std::move(icon);
    r.scene = scene;
    r.request.source = source;
    r.request.title = pieces[0];
    return r;
}
}  // namespace

std::vector<HomeRow> homeRows(std::optional<int> ownQuotesCount) {
    std::vector<HomeRow> rows;
    rows.push_back(fixedRow(2, HomeRowKind::Search, "search", scene::search, ListSource::SearchResults));
    rows.push_back(fixedRow(3, HomeRowKind::Favourites, "star", scene::viewer, ListSource::Favourites));
    HomeRow own;
    own.kind = HomeRowKind::OwnQuotes;
    own.title = "MIS FRASES";
    own.icon = "myQuotesIcon";
    own.count = ownQuotesCount;
    own.scene = scene::viewer;
    // This row has no catalogue entry, so its title is written out here and again in the request.
    own.request = {ListSource::OwnQuotes, 0, "MIS FRASES", std::nullopt};
    rows.push_back(own);
    HomeRow all = fixedRow(4, HomeRowKind::AllQuotes, "description", scene::viewer, ListSource::AllQuotes);
    all.count = catalogue::countForEntry(4);
    rows.push_back(all);
    for (int k = 1; k <= catalogue::categoryCount; ++k) {
        // The categories follow the four leading catalogue entries: k = 1 is position 5 and reads
        // categories[4].
        const int position = k + 4;
        const std::string_view label = catalogue::categories[position - 1];
        HomeRow r;
        r.title = std::string(catalogue::shownText(label));
        r.icon = "description";
        r.count = catalogue::countForEntry(position);
        r.scene = scene::viewer;
        // The request keeps the raw label, while the row's title went through shownText; the two
        // may differ and must not be swapped.
        r.request = {ListSource::Category, k, std::string(label), std::nullopt};
        rows.push_back(r);
    }
    return rows;
}

HomeBack homeBackAction(bool isTheme, bool backAllowed, bool popupRegistered) {
    if (!backAllowed) return HomeBack::Nothing;
    // Tested before the theme, so a registered popup closes even while the theme panel is out.
    if (popupRegistered) return HomeBack::ClosePopup;
    return isTheme ? HomeBack::Nothing : HomeBack::AskToExit;
}

}  // namespace brioluz
