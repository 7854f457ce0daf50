/*
 * Lays out, builds and moves a panel of theme swatches. themePanelLayout works out the positions
 * from the screen sizes, createThemeObjects builds the pieces into the host's group and parks it
 * at hiddenX, and the slides then move that whole group by its x. The callbacks hold the picker
 * weakly, so one that outlives it finds no picker to act on. closing_ links the two slides: the
 * back key is registered only when a slide-in completes and no close has been asked for meanwhile.
 */
#include "widgets/ThemePicker.h"

#include <string>

#include "core/AppContext.h"
#include "engine/display/Display.h"
#include "widgets/Press.h"
#include "widgets/TapRipple.h"

namespace brioluz {

namespace {
constexpr double kDiameter = 53;
constexpr double kCloseSide = 64;
constexpr double kCornerRadius = 10;
constexpr double kInMs = 500;
constexpr double kOutMs = 300;
const engine::Color kInk(0, 0.87);
}  // namespace

// Uses one row when the panel fits the visible width, otherwise rows of five. Seven swatches of 53
// with gaps of 15.9 take 371 + 95.4 = 466.4, so the panel is 514.4 wide; five take 265 + 63.6 =
// 328.6, which gives 376.6. That narrower width is not compared with the screen again.
ThemePanelLayout themePanelLayout(double visibleWidth, double contentWidth, double contentHeight) {
    ThemePanelLayout l;
    const double d = kDiameter;
    l.diameter = d;
    l.gap = 0.3 * d;
    auto rowWidth = [&](int n) { return n * d + (n - 1) * l.gap; };
    double width = rowWidth(kThemeCount) + 48;
    double height = 3 * d;
    if (width > visibleWidth) {
        l.perRow = 5;
        width = rowWidth(l.perRow) + 48;
        height = 4 * d;
    }
    const double centreX = contentWidth / 2;
    const double firstRowY = contentHeight / 2 + contentHeight / 4;
    const double left = centreX - rowWidth(l.perRow) / 2;
    for (int i = 0; i < kThemeCount; ++i) {
        // With five to a row, index 5 falls in row 1, column 0, so a short last row starts at the
        // left edge and is not centred.
        const int row = i / l.perRow, col = i % l.perRow;
        l.swatches.push_back({left + d / 2 + col * (d + l.gap), firstRowY + row * (d + l.gap)});
    }
    // The panel is placed upwards from its last row. For a content height of 480 and two rows, the
    // rows stand at 360 and 428.9, the bottom at 428.9 + 26.5 + 20 = 475.4 and the top 212 higher,
    // at 263.4.
    const double bottom = l.swatches.back().y + d / 2 + 20;
    l.panel = {centreX - width / 2, bottom - height, width, height};
    l.titleLeft = left;
    l.titleTop = l.panel.y + 7;
    l.dividerLeft = left;
    l.dividerRight = left + rowWidth(l.perRow);
    l.closeCentre = {l.panel.xMax() - kCloseSide / 2, l.panel.y + kCloseSide / 2};
    // A group x, not a panel x: the panel's left edge then lies at 1.5 times the content width
    // plus half its own width plus 16, past the right edge.
    l.hiddenX = contentWidth + width + 16;
    return l;
}

std::shared_ptr<ThemePicker> createThemeObjects(AppContext& ctx, const engine::GroupPtr& group,
                                                const Colors& c, std::function<void(int)> onChoice,
                                                std::function<void()> onClosed) {
    engine::Runtime& rt = ctx.runtime;
    const engine::Stage& stage = rt.stage();
    auto picker = std::make_shared<ThemePicker>();
    picker->ctx_ = &ctx;
    picker->group_ = group;
    picker->onChoice_ = std::move(onChoice);
    picker->onClosed_ = std::move(onClosed);
    picker->layout_ = themePanelLayout(stage.visibleWidth(), stage.contentWidth(), stage.contentHeight());
    const ThemePanelLayout& l = picker->layout_;
    engine::Group& g = *group;
    std::weak_ptr<ThemePicker> weak = picker;

    // Added first, so the swatches and the close button lie above its catch-all handlers and get
    // their touches before it.
    auto panel = engine::newRoundedRect(&g, l.panel.centerX(), l.panel.centerY(), l.panel.width,
                                        l.panel.height, kCornerRadius);
    panel->setFillColor(c.colorBack);
    panel->setName("themePanel");
    // Nothing behind the panel may react to a touch on it.
    panel->swallowTouches = true;
    panel->onTouch = [](const engine::TouchEvent&) { return true; };
    panel->onTap = [](const engine::TapEvent&) { return true; };

    auto title = engine::newText(&g, {.text = "Temas",
                                      .x = l.titleLeft,
                                      .y = l.titleTop,
                                      .font = "Lato-Regular.ttf",
                                      .fontSize = 28,
                                      .color = kInk});
    title->setAnchor(0, 0);
    const double dividerY = l.titleTop + title->height() + 7;
    auto divider = engine::newLine(&g, l.dividerLeft, dividerY, l.dividerRight, dividerY);
    divider->setStrokeWidth(3);
    divider->setColor(engine::Color(0, 0.1));

    for (int i = 0; i < kThemeCount; ++i) {
        const Theme& theme = themes()[static_cast<std::size_t>(i)];
        auto swatch = engine::newCircle(&g, l.swatches[static_cast<std::size_t>(i)].x,
                                        l.swatches[static_cast<std::size_t>(i)].y, l.diameter / 2);
        swatch->setFill(engine::LinearGradient{theme.light, theme.dark});
        swatch->setName("tema" + std::to_string(i + 1));
        // Theme indices given to the host count from 1, while themes() and the layout count from
        // 0.
        const int index = i + 1;
        // A plain pointer is enough: the handler belongs to the swatch and runs while
        // makePressable holds the node. A shared pointer here would make the swatch own itself.
        engine::Circle* raw = swatch.get();
        PressOptions press;
        press.abandonDistance = l.diameter;
        // The choice does not wait for the ripple; onChoice_ runs at release while the circle is
        // still growing.
        press.onRelease = [weak, raw, index, &rt](const engine::TouchEvent&) {
            showTapRipple(rt.transitions(), *raw, 25, RippleTone::OnSwatch);
            if (auto p = weak.lock(); p && p->onChoice_) p->onChoice_(index);
        };
        makePressable(rt.touches(), *swatch, std::move(press));
    }

    // Kept in the picker because close needs it later as the target of its ripple.
    picker->closeButton_ =
        engine::newRoundedRect(&g, l.closeCentre.x, l.closeCentre.y, kCloseSide, kCloseSide, kCornerRadius);
    picker->closeButton_->setFillColor(c.colorBack);
    picker->closeButton_->setName("closeTheme");
    PressOptions press;
    press.abandonDistance = kCloseSide;
    press.onRelease = [weak](const engine::TouchEvent&) {
        if (auto p = weak.lock()) p->close(true);
    };
    makePressable(rt.touches(), *picker->closeButton_, std::move(press));
    engine::newText(&g, {.text = "X",
                         .x = l.closeCentre.x + 1,
                         .y = l.closeCentre.y - 1,
                         .font = "Roboto-Regular.ttf",
                         .fontSize = 30,
                         .align = engine::TextAlign::Center,
                         .color = kInk});

    g.setX(l.hiddenX);
    return picker;
}

// Cancelling comes first: a slide-out still running then ends through its own cancel handler,
// which puts the group at hiddenX and calls onClosed_ before the new slide starts.
void ThemePicker::slideIn() {
    engine::Transitions& transitions = ctx_->runtime.transitions();
    transitions.cancel(group_.get());
    std::weak_ptr<ThemePicker> weak = weak_from_this();
    closing_ = false;
    engine::Animation a;
    a.time = kInMs;
    a.easing = engine::easing::outExpo;
    a.set("x", 0);
    a.onComplete = [weak](engine::Node&) {
        auto p = weak.lock();
        // A tap on the close button may have come during the slide and still be waiting for its
        // ripple. Registering the back key now would leave an entry behind, since close has
        // already done its removal.
        if (!p || p->closing_) return;
        p->overlay_ = p->ctx_->overlays.push(p->ctx_->scenes().currentName(), [weak] {
            if (auto q = weak.lock()) q->close(false);
        });
    };
    a.onCancel = [](engine::Node& n) { n.setX(0); };
    transitions.to(group_, a);
}

// Sets closing_ before starting the ripple, so a slide-in that completes while the ripple grows
// does not register the back key. Without a tap the panel leaves at once.
void ThemePicker::close(bool fromTap) {
    closing_ = true;
    ctx_->overlays.remove(overlay_);
    if (!fromTap) return slideOut();
    std::weak_ptr<ThemePicker> weak = weak_from_this();
    showTapRipple(ctx_->runtime.transitions(), *closeButton_, 20, RippleTone::Dark, [weak] {
        if (auto p = weak.lock()) p->slideOut();
    });
}

void ThemePicker::slideOut() {
    engine::Transitions& transitions = ctx_->runtime.transitions();
    // A slide-in still under way ends where it was going, so the panel leaves from its place.
    transitions.cancel(group_.get());
    std::weak_ptr<ThemePicker> weak = weak_from_this();
    const double hidden = layout_.hiddenX;
    engine::Animation a;
    a.time = kOutMs;
    a.easing = engine::easing::inCubic;
    a.set("x", hidden);
    // Completion and cancel end alike, with the group at hiddenX before the host is told. The
    // offset is copied, so the group is still put in its place when the picker is gone.
    auto finish = [weak, hidden](engine::Node& n) {
        n.setX(hidden);
        if (auto p = weak.lock(); p && p->onClosed_) p->onClosed_();
    };
    a.onComplete = finish;
    a.onCancel = finish;
    transitions.to(group_, a);
}

}  // namespace brioluz
