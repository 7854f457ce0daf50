#pragma once
// What search's list shows while it holds no results: the tips panel on how to write a query, and the
// no-results message. Both are centred near the top of the list's content; the caller shows one or the
// other.

#include <memory>

#include "engine/display/Display.h"

namespace brioluz {

class SearchHints {
  public:
    // Builds the message, hidden, and the panel, shown, in `content`, `width` wide.
    SearchHints(engine::Group& content, double width);

    void showTips(bool shown);
    bool tipsShown() const;
    void showNoResults(bool shown);
    // The list's scrollable height while the tips show: the content's height before the panel was
    // added, and room below it.
    double tipsScrollHeight() const { return tipsScrollHeight_; }

  private:
    void buildNoResults(engine::Group& g, double w);
    void buildTips(engine::Group& g, double w);

    std::shared_ptr<engine::Text> noResults_;
    std::shared_ptr<engine::RoundedRect> noResultsBox_;
    engine::GroupPtr tips_;
    double tipsScrollHeight_ = 0;
};

}  // namespace brioluz
