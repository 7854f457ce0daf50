#include "screens/viewer/ShareMenu.h"

#include <cstdio>
#include <string>

#include "engine/native/Alert.h"
#include "engine/render/Renderer.h"
#include "engine/services/Files.h"
#include "look/Typography.h"
#include "model/Sharing.h"
#include "widgets/PressFeedback.h"

namespace brioluz {

namespace {

constexpr double kEntryHeight = 64;
constexpr double kMenuTime = 200;
constexpr double kClosedScale = 0.001;

std::string cardFileName() {
    return std::string(kShareFileName) + std::string(kShareExtension);
}

}  // namespace

ShareMenu::ShareMenu(AppContext& ctx, engine::Group& layer, const ViewerLayout& layout)
    : ctx_(ctx), layer_(layer), layout_(layout) {}

// The menu's group has its origin at its top-right corner, so it grows from and shrinks into the
// corner under the share button.
void ShareMenu::build() {
    const PlacedButton* share = layout_.find("share");
    if (!share) return;
    menu_ = engine::newGroup(&layer_);
    menu_->setName("shareMenu");
    menu_->setPosition(share->x + layout_.button / 2, share->y + layout_.button / 2 + 5);

    struct Entry {
        const char* label;
        const char* name;
        void (ShareMenu::*action)();
    };
    const Entry entries[] = {{"COMPARTIR COMO TEXTO", "shareAsText", &ShareMenu::shareAsText},
                             {"COMPARTIR COMO IMAGEN", "shareAsPicture", &ShareMenu::shareAsPicture}};

    // Both touch areas are as wide as the longer label, measured in the font it is drawn in.
    auto widest = engine::newText(
        nullptr, {.text = entries[1].label, .font = std::string(fonts::kMedText), .fontSize = 20});
    const double areaWidth = widest->width() + 32;
    const double panelWidth = areaWidth + 10;
    const double centreX = -panelWidth / 2;

    auto panel = engine::newRoundedRect(menu_.get(), centreX, kEntryHeight, panelWidth, 2 * kEntryHeight, 15);
    panel->setFillColor(engine::Color(1));
    panel->setStroke({1, engine::Color(0, 0.2)});
    // Touches between and around the entries stop here instead of reaching the square below.
    panel->swallowTouches = true;
    panel->onTap = [](const engine::TapEvent&) { return true; };
    auto divider = engine::newLine(menu_.get(), -panelWidth, kEntryHeight, 0, kEntryHeight);
    divider->setStrokeWidth(2);
    divider->setColor(engine::Color(0, 0.2));

    double y = kEntryHeight / 2;
    for (const Entry& e : entries) {
        auto area = engine::newRect(menu_.get(), centreX, y, areaWidth, kEntryHeight);
        area->setAlpha(0.01);
        area->setName(e.name);
        engine::newText(menu_.get(), {.text = e.label,
                                      .x = centreX,
                                      .y = y,
                                      .font = std::string(fonts::kMedText),
                                      .fontSize = 20,
                                      .color = engine::Color(0.13)});
        FeedbackOptions o;
        o.actAtRelease = true;
        o.accepts = [this] { return !enabled || enabled(); };
        o.action = [this, action = e.action] {
            animate(Motion::Toggle);
            (this->*action)();
        };
        addPressFeedback(ctx_.runtime, *area, std::move(o));
        y += kEntryHeight;
    }

    menu_->setScale(kClosedScale, kClosedScale);
    menu_->setVisible(false);
}

void ShareMenu::toggle() {
    animate(Motion::Toggle);
}

void ShareMenu::close() {
    if (menu_) animate(Motion::CloseOnly);
}

void ShareMenu::animate(Motion motion) {
    if (!menu_) build();
    if (!menu_) return;
    if (motion == Motion::CloseOnly && !open_) return;
    engine::Transitions& transitions = ctx_.runtime.transitions();
    // A running open or close ends at its own end scale before the next one starts.
    transitions.cancel(menu_.get());
    open_ = !open_;
    const double target = open_ ? 1 : kClosedScale;
    if (open_) {
        menu_->setScale(kClosedScale, kClosedScale);
        menu_->setVisible(true);
    }
    engine::Animation a;
    a.time = kMenuTime;
    a.easing = engine::easing::outCubic;
    a.set("xScale", target).set("yScale", target);
    a.onCancel = [target](engine::Node& n) { n.setScale(target, target); };
    // A closed menu is also hidden, so that nothing of it is left to find under the share button.
    if (!open_) a.onComplete = [](engine::Node& n) { n.setVisible(false); };
    transitions.to(menu_, std::move(a));
}

void ShareMenu::shareAsText() {
    const ShownQuote q = shownQuote ? shownQuote() : ShownQuote{};
    shareTheQuote(ctx_.shareContext(), ShareKind::Text, "", "social", q.text, q.author, q.authorShown);
}

// The file is written before the share sheet is asked for, so the sheet always gets the card as shown.
// A card that could not be written is not shared: the sheet would get no picture at all.
void ShareMenu::shareAsPicture() {
    const std::string name = cardFileName();
    engine::Files* files = ctx_.services().files;
    bool written = false;
    if (files) {
        files->remove(name, kDirectoryToSave);
        const std::optional<std::string> path = files->path(name, kDirectoryToSave);
        const auto card = cardPicture ? cardPicture() : nullptr;
        written = path && card && engine::saveImage(*card, *path);
    }
    if (!written) {
        std::fprintf(stderr, "viewer: the card picture %s was not written\n", name.c_str());
        engine::showAlert(ctx_.runtime, "Error", "No se pudo crear la imagen.", {"Ok"});
        return;
    }
    const ShownQuote q = shownQuote ? shownQuote() : ShownQuote{};
    shareTheQuote(ctx_.shareContext(), ShareKind::Picture, name, "social", q.text, q.author, q.authorShown);
}

}  // namespace brioluz
