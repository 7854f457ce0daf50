/*
 * Shows the source rows over the darkened screen and edits a private copy of the selection. open()
 * takes the copy and builds the rows, toggle() changes it and refreshes the check marks, and
 * close() hands it to onClose. The close icon and the back key both end in close(), so there is no
 * way to cancel: changes made in the rows are reported in either case.
 */
#include "screens/reminders/SourceListWindow.h"

#include <string>

#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "look/Typography.h"
#include "screens/reminders/ReminderLook.h"
#include "widgets/BarLayout.h"

namespace brioluz {

namespace {
constexpr double kCategoryRow = 62, kCategoryFadeMs = 200;
}  // namespace

SourceListWindow::~SourceListWindow() {
    // Only the overlay entry is removed, because its callback captures this object; onClose is not
    // called from here.
    if (window_) ctx_.overlays.remove(overlay_);
}

void SourceListWindow::open(const SourceSelection& selection) {
    if (window_) return;
    selection_ = selection;
    const ScreenBox screen = ScreenBox::of(ctx_.runtime.stage());
    const double top = screen.top + (ctx_.session.includeStatusBar ? screen.statusBarHeight : 0);
    window_ = engine::newGroup(&layer_);
    // Gets no tap handler, so a tap beside the rows is swallowed and does not close the window.
    dimmedScreen(*window_, screen, 0.8);
    auto title = engine::newText(window_.get(), {.text = "Categorías:",
                                                 .x = screen.left + 30,
                                                 .y = top + 40,
                                                 .font = std::string(fonts::kMedText),
                                                 .fontSize = 32,
                                                 .color = engine::Color(1)});
    title->setAnchorX(0);
    auto closeIcon =
        engine::newPicture(window_.get(), reminderIcon("closeTopics"), screen.right() - 44, top + 40, 48, 48);
    if (closeIcon) {
        closeIcon->setName("closeCategories");
        closeIcon->onTap = [this](const engine::TapEvent&) {
            close();
            return true;
        };
    }
    const double listTop = top + 80;
    list_ = engine::ScrollView::create(
        ctx_.runtime, {.frame = {screen.left, listTop, screen.width, screen.top + screen.height - listTop},
                       .bounce = false});
    window_->insert(list_);
    // Extra scroll length on iOS, so the last row can be moved clear of the area at the screen's
    // lower edge. With 38 rows the height is 62 * 38 = 2356 plus this inset.
    const double inset = ctx_.platform == Platform::Ios && ctx_.services().system
                             ? ctx_.services().system->safeArea().bottom
                             : 0;
    list_->setScrollHeight(kCategoryRow * kSourceRowCount + inset);
    engine::Group& g = list_->content();
    checks_.clear();
    for (int row = 0; row < kSourceRowCount; ++row) {
        const double y = kCategoryRow * row + kCategoryRow / 2;
        auto hit = engine::newRect(&g, screen.width / 2, y, screen.width, kCategoryRow);
        hit->setFillColor(engine::Color(0, 0.01));
        hit->setName("source" + std::to_string(row + 1));
        hit->onTap = [this, row](const engine::TapEvent&) {
            toggle(row);
            return true;
        };
        engine::newPicture(&g, reminderIcon("categCheckbox"), 30 + 55 / 2.0, y, 55, 55);
        auto check = engine::newPicture(&g, reminderIcon("categDone"), 30 + 55 / 2.0, y, 55, 55);
        if (check) check->setVisible(selection_.selected(row));
        // Pushed even when the picture is null, so that an index in checks_ stays equal to the row
        // number.
        checks_.push_back(check);
        auto label = engine::newText(&g, {.text = std::string(sourceRowLabel(row)),
                                          .x = 30 + 55 + 15,
                                          .y = y,
                                          .fontSize = 26,
                                          .color = engine::Color(1)});
        label->setAnchorX(0);
        label->setHitTestable(false);
    }
    window_->setAlpha(0);
    engine::Animation in;
    in.time = kCategoryFadeMs;
    in.set("alpha", 1);
    ctx_.runtime.transitions().to(window_, in);
    overlay_ = ctx_.overlays.push(ctx_.scenes().currentName(), [this] { close(); });
}

void SourceListWindow::toggle(int row) {
    selection_.toggle(row);
    // All the marks are refreshed, not just the tapped one, so a toggle that alters other rows
    // shows there too. checks_ is empty after close(), hence the second bound.
    for (int i = 0; i < kSourceRowCount && i < static_cast<int>(checks_.size()); ++i) {
        if (checks_[i]) checks_[i]->setVisible(selection_.selected(i));
    }
}

void SourceListWindow::close() {
    if (!window_) return;
    ctx_.overlays.remove(overlay_);
    // Fades out on its own; the window can be opened again meanwhile.
    engine::GroupPtr window = std::move(window_);
    window_.reset();
    checks_.clear();
    list_.reset();
    engine::Animation out;
    out.time = kCategoryFadeMs;
    out.set("alpha", 0);
    // Captures nothing, so the fade can finish even if this object is gone by then.
    out.onComplete = [](engine::Node& n) { n.removeSelf(); };
    ctx_.runtime.transitions().to(window, out);
    // Comes last, when the members are already cleared, so the callback finds the window closed.
    if (onClose) onClose(selection_);
}

}  // namespace brioluz
