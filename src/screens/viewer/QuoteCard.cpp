// The quote card of the viewer: the share menu under the share button (the quote as text or as a
// picture of the card) and the save of the card to the photo gallery.

#include <cstdio>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/services/Files.h"
#include "engine/services/PhotoLibrary.h"
#include "look/Typography.h"
#include "model/Sharing.h"
#include "screens/viewer/CardPicture.h"
#include "screens/viewer/QuoteViewer.h"
#include "widgets/PressFeedback.h"

namespace brioluz {

namespace {

constexpr double kEntryHeight = 64;
constexpr double kMenuTime = 200;
constexpr double kClosedScale = 0.001;
constexpr ToastTiming kGalleryToastTiming{400, 1700, 800};

std::string cardFileName() {
    return std::string(kShareFileName) + std::string(kShareExtension);
}

}  // namespace

// The menu's group has its origin at its top-right corner, so it grows from and shrinks into the
// corner under the share button.
void QuoteViewer::buildShareMenu() {
    const PlacedButton* share = layout_.find("share");
    if (!share) return;
    shareMenu_ = engine::newGroup(shareLayer_.get());
    shareMenu_->setName("shareMenu");
    shareMenu_->setPosition(share->x + layout_.button / 2, share->y + layout_.button / 2 + 5);

    struct Entry {
        const char* label;
        const char* name;
        void (QuoteViewer::*action)();
    };
    const Entry entries[] = {{"COMPARTIR COMO TEXTO", "shareAsText", &QuoteViewer::shareAsText},
                             {"COMPARTIR COMO IMAGEN", "shareAsPicture", &QuoteViewer::shareAsPicture}};

    // Both touch areas are as wide as the longer label, measured in the font it is drawn in.
    auto widest = engine::newText(
        nullptr, {.text = entries[1].label, .font = std::string(fonts::kMedText), .fontSize = 20});
    const double areaWidth = widest->width() + 32;
    const double panelWidth = areaWidth + 10;
    const double centreX = -panelWidth / 2;

    auto panel =
        engine::newRoundedRect(shareMenu_.get(), centreX, kEntryHeight, panelWidth, 2 * kEntryHeight, 15);
    panel->setFillColor(engine::Color(1));
    panel->setStroke({1, engine::Color(0, 0.2)});
    // Touches between and around the entries stop here instead of reaching the square below.
    panel->swallowTouches = true;
    panel->onTap = [](const engine::TapEvent&) { return true; };
    auto divider = engine::newLine(shareMenu_.get(), -panelWidth, kEntryHeight, 0, kEntryHeight);
    divider->setStrokeWidth(2);
    divider->setColor(engine::Color(0, 0.2));

    double y = kEntryHeight / 2;
    for (const Entry& e : entries) {
        auto area = engine::newRect(shareMenu_.get(), centreX, y, areaWidth, kEntryHeight);
        area->setAlpha(0.01);
        area->setName(e.name);
        engine::newText(shareMenu_.get(), {.text = e.label,
                                           .x = centreX,
                                           .y = y,
                                           .font = std::string(fonts::kMedText),
                                           .fontSize = 20,
                                           .color = engine::Color(0.13)});
        FeedbackOptions o;
        o.actAtRelease = true;
        o.accepts = [this] { return buttonsEnabled(); };
        o.action = [this, action = e.action] {
            animateShareMenu();
            (this->*action)();
        };
        addPressFeedback(ctx_.runtime, *area, std::move(o));
        y += kEntryHeight;
    }

    shareMenu_->setScale(kClosedScale, kClosedScale);
    shareMenu_->setVisible(false);
}

void QuoteViewer::animateShareMenu(bool onlyClose) {
    if (!shareMenu_) buildShareMenu();
    if (!shareMenu_) return;
    if (onlyClose && !shareMenuOpen_) return;
    engine::Transitions& transitions = ctx_.runtime.transitions();
    // A running open or close ends at its own end scale before the next one starts.
    transitions.cancel(shareMenu_.get());
    shareMenuOpen_ = !shareMenuOpen_;
    const double target = shareMenuOpen_ ? 1 : kClosedScale;
    if (shareMenuOpen_) {
        shareMenu_->setScale(kClosedScale, kClosedScale);
        shareMenu_->setVisible(true);
    }
    engine::Animation a;
    a.time = kMenuTime;
    a.easing = engine::easing::outCubic;
    a.set("xScale", target).set("yScale", target);
    a.onCancel = [target](engine::Node& n) { n.setScale(target, target); };
    // A closed menu is also hidden, so that nothing of it is left to find under the share button.
    if (!shareMenuOpen_) a.onComplete = [](engine::Node& n) { n.setVisible(false); };
    transitions.to(shareMenu_, std::move(a));
}

void QuoteViewer::toggleShareMenu() {
    if (list_.count() <= 0) return;
    // The first share after a tapped reminder is the moment for the rate prompt that the start skipped.
    if (ctx_.session.takeRateMomentAfterReminder()) checkToShowRateWindow();
    if (picker_) picker_->close();
    animateShareMenu();
}

void QuoteViewer::closeShareMenu() {
    if (shareMenu_) animateShareMenu(true);
}

void QuoteViewer::shareAsText() {
    shareTheQuote(ctx_, ShareKind::Text, "", "social", quote_->text(), author_->text(), addAuthorActive_);
}

// The file is written before the share sheet is asked for, so the sheet always gets the card as shown.
void QuoteViewer::shareAsPicture() {
    const std::string name = cardFileName();
    if (engine::Files* files = ctx_.services().files) {
        files->remove(name, kDirectoryToSave);
        const std::optional<std::string> path = files->path(name, kDirectoryToSave);
        const auto card = cardPicture();
        if (!path || !card || !engine::saveImage(*card, *path))
            std::fprintf(stderr, "viewer: the card picture %s was not written\n", name.c_str());
    }
    shareTheQuote(ctx_, ShareKind::Picture, name, "social", quote_->text(), author_->text(),
                  addAuthorActive_);
}

// The card as shared: the square with its quote and author, and nothing that lies over them on screen
// (arrows, the share menu, toasts, the size hint).
std::shared_ptr<engine::Image> QuoteViewer::cardPicture() {
    if (!background_) return nullptr;
    return renderCard(ctx_.runtime.renderer(), {pictureLayer_.get(), textLayer_.get()},
                      background_->contentBounds());
}

void QuoteViewer::saveToGallery() {
    if (picker_) picker_->close();
    closeShareMenu();
    const std::shared_ptr<engine::Image> picture = cardPicture();
    engine::PhotoLibrary* photos = ctx_.services().photos;
    const bool saved = picture && photos && photos->savePicture(*picture);

    if (!galleryToast_) galleryToast_ = std::make_unique<Toast>(ctx_.runtime, *galleryToastLayer_, ctx_.c);
    // A gallery that refused the picture (no access, or full) must not be told as a saved one.
    galleryToast_->show(saved ? "Imagen salvada en la Galería" : "No se pudo salvar la imagen",
                        screen_.centreX(), screen_.bottom() - layout_.free + 10, kGalleryToastTiming);
}

}  // namespace brioluz
