#pragma once
// The results of a search inside the list's content: a card for each quote of the page, stacked from
// the top, and under them, when there is more than one page, the page label and the page buttons. A tap
// on a card or on a page button is handed on; the caller runs the search again.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/AppContext.h"
#include "engine/display/Display.h"
#include "engine/widgets/ScrollView.h"

namespace brioluz {

class SearchResultList {
  public:
    // Adds the results' group to the list's content.
    SearchResultList(AppContext& ctx, engine::ScrollViewPtr list);

    // Removes every row and the page buttons.
    void clear();
    // Rows and page buttons added from here to endApart() are built in a group of their own that joins the
    // list at endApart(), as one change on the screen (built in place, their many small changes would be
    // taken together as the whole list's).
    void beginApart();
    void endApart();
    void addRow(long long id, const std::string& phrase, const std::string& author);
    // The label "page de pages" and the buttons under the last row, for page `page` of `pages`.
    void addPageButtons(int page, int pages);

    // Marks row `index` selected and every other one not; recolour() shows it.
    void select(std::size_t index);
    long long quoteAt(std::size_t index) const { return rows_[index].idQuote; }
    void recolour();
    // From the top of the first row to below the page buttons.
    double height() const { return height_; }

    std::function<void(std::size_t index)> onRowTapped;
    // A page button that leads to another page.
    std::function<void(int page)> onPageChosen;

  private:
    struct Row {
        std::shared_ptr<engine::RectShape> area;
        std::shared_ptr<engine::Line> separator;
        long long idQuote = 0;
        bool selected = false;
    };
    struct PageButton {
        std::shared_ptr<engine::Circle> circle;
        bool current = false;
    };

    void choosePage(int page);

    AppContext& ctx_;
    engine::ScrollViewPtr list_;
    engine::GroupPtr results_;
    // Where rows and page buttons are built: results_, or the group of beginApart().
    engine::GroupPtr building_;
    std::vector<Row> rows_;
    std::vector<PageButton> pageButtons_;
    double height_ = 0;
};

}  // namespace brioluz
