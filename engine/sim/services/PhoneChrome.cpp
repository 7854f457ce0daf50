/*
 * Draws the phone's own interface over the app as four groups under one root. On each update the
 * root is raised to the front and new arrivals feed the banner; then each part builds a string of
 * the state it shows and is rebuilt only when that differs from the string last drawn. Tap
 * handlers change state or call onShadeTap and leave the redrawing to the next update, so no group
 * is torn down by the chrome inside its own tap.
 */
#include "engine/sim/services/PhoneChrome.h"

#include <algorithm>
#include <cstdio>

#include "engine/display/Display.h"
#include "engine/runtime/WallClock.h"

namespace engine {

namespace {

constexpr const char* kFont = "Roboto-Regular.ttf";

// The y coordinate is the top of the text, and x is its left edge, or its middle when centred.
// Callers that need x to be the right edge set the anchor to 1 afterwards.
std::shared_ptr<Text> addText(Group* parent, std::string text, double x, double y, double size, Color color,
                              double wrap = 0, TextAlign align = TextAlign::Left) {
    TextOptions o;
    o.text = std::move(text);
    o.x = x;
    o.y = y;
    o.width = wrap;
    o.font = kFont;
    o.fontSize = size;
    o.align = align;
    o.color = color;
    auto t = newText(parent, o);
    t->setAnchor(align == TextAlign::Center ? 0.5 : 0, 0);
    return t;
}

// A body of many lines keeps the banner and the shade rows short, as a phone's shade does.
std::string firstLine(const std::string& text, std::size_t maxBytes = 90) {
    std::string line = text.substr(0, text.find('\n'));
    if (line.size() <= maxBytes) return line;
    // Steps back while the byte at the cut is a UTF-8 continuation byte. If a two-byte character
    // fills bytes 89 and 90, the cut moves from 90 to 89 and that character is dropped whole. The
    // ellipsis comes on top of the limit.
    std::size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
        --cut;  // whole characters
    return line.substr(0, cut) + "…";
}

// The old group leaves before the new one goes in, so the remaining groups close up and the same
// index puts the replacement back in its layer.
void resetGroup(GroupPtr& group, Group& parent, std::size_t index) {
    if (group) group->removeSelf();
    group = newGroup();
    parent.insert(index, group);
}

}  // namespace

// The order of this list fixes the layers: sheet 0, status bar 1, banner 2, shade 3. The draw
// methods pass these same numbers to resetGroup(), so both must change together.
PhoneChrome::PhoneChrome(Stage& stage, SimPhone& phone) : stage_(stage), phone_(phone) {
    root_ = newGroup(&stage_);
    root_->setName("phone");
    for (auto* g : {&sheet_, &statusBar_, &banner_, &shade_})
        *g = newGroup(root_.get());
}

// Handlers in this tree capture this object, so the tree has to leave the stage with it. The stage
// must still exist at this point.
PhoneChrome::~PhoneChrome() {
    root_->removeSelf();
}

// Sets only the flag; the shade appears or goes, and the banner gives way to it, on the next
// update().
void PhoneChrome::setShadeShown(bool shown) {
    shadeShown_ = shown;
}

void PhoneChrome::update(long long wallSeconds, double runMs) {
    stage_.toFront(root_.get());  // above layers the host or the app may have added since
    // When several arrive in one frame, the last one wins and the time on screen starts anew.
    for (auto& arrived : phone_.notifications().takeArrivals()) {
        bannerEntry_ = std::move(arrived);
        bannerUntil_ = runMs + kBannerMs;
    }
    // An arrival at runMs 10000 goes at 14000. The time also runs while the open shade hides the
    // banner.
    if (bannerEntry_ && runMs >= bannerUntil_) bannerEntry_.reset();
    drawStatusBar(wallSeconds);
    drawSheet();
    drawBanner();
    drawShade();
}

void PhoneChrome::drawStatusBar(long long wallSeconds) {
    const SimSystemControl& control = phone_.control();
    LocalTime t = localTimeOf(wallSeconds);
    char clock[8];
    std::snprintf(clock, sizeof clock, "%02d:%02d", t.hour, t.minute);
    double h = stage_.statusBarHeight();
    bool shown = control.statusBarVisible() && h > 0;
    // The clock has minutes only, so a visible bar is rebuilt when the minute or style changes,
    // not each frame. A hidden bar has an empty state, which clears what was drawn before.
    std::string state = shown ? std::string(clock) + statusBarStyleName(control.statusBarStyle()) : "";
    if (state == statusDrawn_) return;
    statusDrawn_ = state;
    resetGroup(statusBar_, *root_, 1);
    statusBar_->setName("phone.statusBar");
    if (!shown) return;

    StatusBarStyle style = control.statusBarStyle();
    bool darkContent = style == StatusBarStyle::Dark || style == StatusBarStyle::DarkTransparent;
    bool opaque = style == StatusBarStyle::Default;
    double x0 = stage_.originX(), y0 = stage_.originY(), w = stage_.visibleWidth();
    auto band = newRect(statusBar_.get(), x0 + w / 2, y0 + h / 2, w, h);
    band->setFillColor(opaque ? Color(0) : Color(0, 0));
    Color ink = darkContent ? Color(0, 0.87) : Color(1);
    double size = h * 0.5;
    // Centres the text in the bar, taking a line as 1.2 times the font size: a bar 40 high gives
    // size 20, a line of 24 and an offset of 8.
    addText(statusBar_.get(), clock, x0 + 16 + stage_.safeLeft(), y0 + (h - size * 1.2) / 2, size, ink);
    auto battery = addText(statusBar_.get(), "100 %", x0 + w - 16 - stage_.safeRight(),
                           y0 + (h - size * 1.2) / 2, size, ink);
    battery->setAnchor(1, 0);
}

void PhoneChrome::drawSheet() {
    const PhoneSheet* sheet = phone_.sheets().current();
    std::string state;
    if (sheet) {
        // The count tells apart sheets with equal contents: when the first of two identical shares
        // is dismissed, it falls from 2 to 1 and the sheet is drawn again.
        state = sheet->kind + "\n" + sheet->title + std::to_string(phone_.sheets().size());
        for (const auto& line : sheet->lines)
            state += "\n" + line;
    }
    if (state == sheetDrawn_) return;
    sheetDrawn_ = state;
    resetGroup(sheet_, *root_, 0);
    sheet_->setName("phone.sheet");
    if (!sheet) return;

    double x0 = stage_.originX(), y0 = stage_.originY(), w = stage_.visibleWidth(),
           vh = stage_.visibleHeight();
    auto dismiss = [this](const TapEvent&) {
        phone_.sheets().dismiss();
        return true;
    };
    auto scrim = newRect(sheet_.get(), x0 + w / 2, y0 + vh / 2, w, vh);
    scrim->setFillColor(Color(0, 0.35));
    scrim->swallowTouches = true;
    scrim->onTap = dismiss;

    // Grows with the lines up to 45% of the visible height. At a height of 1280, two lines give
    // 288, while ten would need 640 and are held to 576.
    double panelH = std::min(vh * 0.45, 140.0 + 44.0 * static_cast<double>(sheet->lines.size()) + 60);
    double top = y0 + vh - panelH;
    // The panel is 24 taller than its visible part and its centre is 12 lower, so the top edge
    // stays at top while the lower rounded corners fall below the screen.
    auto panel = newRoundedRect(sheet_.get(), x0 + w / 2, top + panelH / 2 + 12, w, panelH + 24, 24);
    panel->setFillColor(Color(0.97));
    panel->swallowTouches = true;
    // Takes taps on the panel itself, so that they do not count as taps on the scrim, which would
    // dismiss the sheet.
    panel->onTap = [](const TapEvent&) { return true; };
    addText(sheet_.get(), sheet->title, x0 + 32, top + 24, 30, Color(0.1));
    double y = top + 78;
    for (const auto& line : sheet->lines) {
        auto t = addText(sheet_.get(), line, x0 + 32, y, 24, Color(0.2), w - 64);
        // A wrapped line pushes the next one further down: a height of 58 advances by 70, and a
        // short line by at least 36.
        y += std::max(36.0, t->height() + 12);
    }
    auto close = addText(sheet_.get(), "Cerrar", x0 + w - 32, top + 24, 28, Color(0.1, 0.45, 0.85));
    close->setAnchor(1, 0);
    close->setName("phone.sheet.close");
    close->onTap = dismiss;
}

void PhoneChrome::drawBanner() {
    // An open shade empties the state and so removes the banner, but the entry is kept: if the
    // shade closes before the time is up, the banner returns.
    std::string state = bannerEntry_ && !shadeShown_ ? std::to_string(bannerEntry_->id) : "";
    if (state == bannerDrawn_) return;
    bannerDrawn_ = state;
    resetGroup(banner_, *root_, 2);
    banner_->setName("phone.banner");
    if (state.empty()) return;

    double x0 = stage_.originX(), w = stage_.visibleWidth();
    double top = stage_.originY() + std::max(stage_.statusBarHeight(), stage_.safeTop()) + 8;
    addText(banner_.get(), phone_.device().appName, x0 + 40, top + 14, 20, Color(0.35));
    auto body =
        addText(banner_.get(), firstLine(bannerEntry_->body), x0 + 40, top + 44, 24, Color(0.1), w - 80);
    // The card's height depends on the laid-out body, so the card is made after the texts and then
    // inserted at index 0, behind them.
    double cardH = std::max(120.0, body->height() + 64);
    auto card = newRoundedRect(nullptr, x0 + w / 2, top + cardH / 2, w - 32, cardH, 22);
    banner_->insert(std::size_t{0}, card);
    card->setFillColor(Color(0.98, 0.96));
    card->setStroke({1, Color(0, 0.15)});
    std::size_t id = static_cast<std::size_t>(bannerEntry_->id);
    card->onTap = [this, id](const TapEvent&) {
        // The entry is looked up by id at the time of the tap, because its index may have changed
        // since the banner was drawn. If it has left the shade, nothing is reported and the banner
        // just closes.
        const auto& shade = phone_.notifications().shade();
        for (std::size_t i = 0; i < shade.size(); ++i)
            if (static_cast<std::size_t>(shade[i].id) == id && onShadeTap) onShadeTap(i);
        bannerEntry_.reset();
        return true;
    };
}

void PhoneChrome::drawShade() {
    const auto& entries = phone_.notifications().shade();
    std::string state;
    if (shadeShown_) {
        // This word keeps an open shade without entries distinct from a closed one, whose state is
        // empty.
        state = "shown";
        for (const auto& e : entries)
            state += "," + std::to_string(e.id);
    }
    if (state == shadeDrawn_) return;
    shadeDrawn_ = state;
    resetGroup(shade_, *root_, 3);
    shade_->setName("phone.shade");
    if (!shadeShown_) return;

    double x0 = stage_.originX(), y0 = stage_.originY(), w = stage_.visibleWidth(),
           vh = stage_.visibleHeight();
    auto panel = newRect(shade_.get(), x0 + w / 2, y0 + vh / 2, w, vh);
    panel->setFillColor(Color(0.1, 0.96));
    panel->swallowTouches = true;
    panel->onTap = [this](const TapEvent&) {
        shadeShown_ = false;
        return true;
    };
    double y = y0 + std::max(stage_.statusBarHeight(), stage_.safeTop()) + 24;
    addText(shade_.get(), "Notificaciones", x0 + 32, y, 30, Color(1));
    y += 64;
    if (entries.empty()) addText(shade_.get(), "Sin notificaciones", x0 + 32, y, 24, Color(1, 0.6));
    // Entries that would start in the last 120 units are left out; a row of the least height, 108,
    // still fits above the bottom edge.
    for (std::size_t i = 0; i < entries.size() && y < y0 + vh - 120; ++i) {
        // Remembers the slot before the row's texts. For the first row, the panel and title make
        // it 2, so the row lands at 2 and its texts move to 3 and 4.
        std::size_t under = shade_->numChildren();
        addText(shade_.get(), phone_.device().appName, x0 + 40, y + 12, 20, Color(1, 0.6));
        auto body = addText(shade_.get(), firstLine(entries[i].body), x0 + 40, y + 40, 24, Color(1), w - 80);
        double rowH = std::max(108.0, body->height() + 60);
        // The row goes under its texts, sized to them.
        auto row = newRoundedRect(nullptr, x0 + w / 2, y + rowH / 2, w - 32, rowH, 18);
        shade_->insert(under, row);
        row->setFillColor(Color(0.22));
        row->setName("phone.shade." + std::to_string(i));
        // The shade is closed before the host is called, so a host that opens it again from the
        // callback has the last word.
        row->onTap = [this, i](const TapEvent&) {
            shadeShown_ = false;
            if (onShadeTap) onShadeTap(i);
            return true;
        };
        y += rowH + 12;
    }
}

}  // namespace engine
