/*
 * Shows a line of text in a pill that fades in, waits and fades out. The end of the fade-in starts
 * the fade-out, whose end hides the group, and fade_ follows whichever of the two is current. The
 * callbacks hold a plain this, so the destructor has to cancel through that handle.
 */
#include "widgets/Toast.h"

#include "look/Typography.h"

namespace brioluz {

Toast::Toast(engine::Runtime& runtime, engine::Group& parent, const Colors& c, std::optional<ToastLook> look)
    : runtime_(runtime), look_(look) {
    group_ = engine::newGroup(&parent);
    pill_ = engine::newRoundedRect(group_.get(), 0, 0, 10, 10, 5);
    pill_->setFillColor(look ? look->fill : c.colorGrayLight1);
    label_ = engine::newText(group_.get(), {.text = "",
                                            .font = std::string(fonts::kMedText),
                                            .fontSize = fonts::kFontSizeBody1,
                                            .align = engine::TextAlign::Center,
                                            .color = look ? look->ink : engine::Color(0, 0.87)});
    group_->setAlpha(0);
    group_->setVisible(false);
}

Toast::~Toast() {
    if (fade_) runtime_.transitions().cancel(fade_);
}

void Toast::cancel() {
    if (fade_) runtime_.transitions().cancel(fade_);
    // An emptied handle tests false, so a second cancel has no transition to stop.
    fade_ = {};
    group_->setAlpha(0);
    group_->setVisible(false);
}

void Toast::show(const std::string& text, double x, double top, ToastTiming timing) {
    cancel();
    label_->setText(text);
    const double w = look_ ? look_->width : label_->width() + 36;
    const double h = look_ ? look_->height : label_->height() + 10;
    // For a text 20 high and top 100, the fitted pill is 30 high, centred at 110, with its edge at
    // 95. A fixed pill 40 high is centred at 120, with its edge at 100.
    const double centreY = look_ ? top + h / 2 : top + label_->height() / 2;
    label_->setPosition(x, centreY);
    pill_->setSize(w, h);
    pill_->setCornerRadius(h / 2);
    pill_->setPosition(x, centreY);
    group_->setVisible(true);
    group_->toFront();

    engine::Animation in;
    in.time = timing.fadeIn;
    in.set("alpha", 1);
    // The timing is copied because show has long returned when the fade-in ends.
    in.onComplete = [this, timing](engine::Node&) {
        engine::Animation out;
        out.delay = timing.stay;
        out.time = timing.fadeOut;
        out.set("alpha", 0);
        out.onComplete = [this](engine::Node&) { group_->setVisible(false); };
        fade_ = runtime_.transitions().to(group_, out);
    };
    fade_ = runtime_.transitions().to(group_, in);
}

const std::string& Toast::text() const {
    return label_->text();
}

// True from show until the fade-out has ended, the fades included.
bool Toast::showing() const {
    return group_->visible();
}

}  // namespace brioluz
