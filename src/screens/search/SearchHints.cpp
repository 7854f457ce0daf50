/*
 * Builds the two panels that fill an empty result list and switches them on and off. Both are made
 * once, in the constructor, with their boxes sized from the measured text. After that only
 * visibility changes, and the tips group's own visibility is the record that tipsShown() reads.
 * The two switches are independent, so showing one panel does not hide the other.
 */
#include "screens/search/SearchHints.h"

#include "look/Typography.h"
#include "screens/search/WrappedText.h"

namespace brioluz {

namespace {
constexpr std::size_t kTipWrap = 60;

constexpr double kPanelCentreY = 80;
constexpr double kTipsHeadingGap = 8, kTipsFirstGap = 22, kTipsGap = 33, kTipsInset = 88;
constexpr double kBoxRadius = 10, kBoxPadding = 20;
constexpr double kTipsExtraHeight = 150;

const char* const kTip1 =
    "amor - (sin comillas) Para obtener frases que incluyan la palabra y sus derivadas. Ej: amor, amores, "
    "amoríos.";
const char* const kTip2 =
    "“amor” - (con comillas) Para obtener frases que incluyan exactamente la palabra 'amor'.";
const char* const kTip3 =
    "fracaso|éxito - Para obtener frases conteniendo cualquiera de las dos: 'fracaso' o 'éxito'.";

// The large white text of either panel, centred on the list at the panels' height.
std::shared_ptr<engine::Text> panelTitle(engine::Group* parent, const char* text, double w) {
    return engine::newText(parent, {.text = text,
                                    .x = w / 2,
                                    .y = kPanelCentreY,
                                    .width = 0,
                                    .font = "Lato-Regular.ttf",
                                    .fontSize = fonts::kFontSize18,
                                    .align = engine::TextAlign::Center,
                                    .color = engine::Color(1)});
}
}  // namespace

SearchHints::SearchHints(engine::Group& content, double width) {
    // Goes first: buildTips() measures the content as it stands before the tips are added.
    buildNoResults(content, width);
    buildTips(content, width);
}

void SearchHints::buildNoResults(engine::Group& g, double w) {
    // Starts at a placeholder size and is made before the text so that it lies behind it; the real
    // size needs the text's measurements.
    noResultsBox_ = engine::newRoundedRect(&g, w / 2, kPanelCentreY, 10, 10, kBoxRadius);
    noResultsBox_->setFillColor(engine::Color(1, 0.1));
    noResults_ = panelTitle(&g, "(?_?)\nNo hay resultados", w);
    noResults_->setName("noResults");
    centreLines(*noResults_);
    // Adds 20 on either side of the text, and 7.5 above and below.
    noResultsBox_->setProperty("width", noResults_->width() + 40);
    noResultsBox_->setProperty("height", noResults_->height() + 15);
    showNoResults(false);
}

void SearchHints::buildTips(engine::Group& g, double w) {
    // Must be read before the tips group joins the content, or the panel's own height would be
    // counted in it.
    tipsScrollHeight_ = g.drawnBounds().height + kTipsExtraHeight;
    tips_ = engine::newGroup(&g);
    tips_->setName("tips");
    // Added first to lie behind the texts; its size and place are set at the end, when the last
    // tip's bottom is known.
    auto box = engine::newRoundedRect(tips_.get(), w / 2, 0, 10, 10, kBoxRadius);
    box->setFillColor(engine::Color(1, 0.1));
    auto heading = panelTitle(tips_.get(), "CONSEJOS PARA BUSCAR", w);
    const double maxWidth = w - kTipsInset;
    auto tip1 = wrappedText(tips_.get(), kTip1, kTipWrap, maxWidth, w / 2, bottomOf(*heading) + kTipsFirstGap,
                            fonts::kFontSizeBody1, engine::TextAlign::Left);
    const double tipWidth = tip1->width();
    // The other two tips wrap in the first one's width.
    auto tipAt = [&](const char* text, double y) {
        auto t = engine::newText(tips_.get(), {.text = text,
                                               .x = w / 2,
                                               .y = y,
                                               .width = tipWidth,
                                               .font = "Lato-Regular.ttf",
                                               .fontSize = fonts::kFontSizeBody1,
                                               .align = engine::TextAlign::Left,
                                               .color = engine::Color(1)});
        // With the anchor at the top, y means the text's upper edge, so a tip can be placed
        // straight from the bottom of the one before, however many lines that took.
        t->setAnchorY(0);
        t->setY(y);
        return t;
    };
    auto tip2 = tipAt(kTip2, bottomOf(*tip1) + kTipsGap);
    auto tip3 = tipAt(kTip3, bottomOf(*tip2) + kTipsGap);
    // The rectangle is placed by its centre, so the extra 1, half its height, leaves exactly 8
    // between the heading and the rule's top.
    auto rule = engine::newRect(tips_.get(), w / 2, bottomOf(*heading) + kTipsHeadingGap + 1, tipWidth, 2);
    rule->setFillColor(engine::Color(1, 0.2));

    // The box reaches 20 past the heading and the last tip. With a heading top at 60 and a tip
    // bottom at 400 it spans 40 to 420: height 380, centre 230.
    const double boxTop = topOf(*heading) - kBoxPadding;
    const double boxBottom = bottomOf(*tip3) + kBoxPadding;
    box->setProperty("width", tipWidth + 2 * kBoxPadding);
    box->setProperty("height", boxBottom - boxTop);
    box->setY((boxTop + boxBottom) / 2);
}

void SearchHints::showTips(bool shown) {
    tips_->setVisible(shown);
}

bool SearchHints::tipsShown() const {
    return tips_->visible();
}

void SearchHints::showNoResults(bool shown) {
    noResults_->setVisible(shown);
    noResultsBox_->setVisible(shown);
}

}  // namespace brioluz
