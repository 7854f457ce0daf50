#pragma once
// The quote viewer: one quote at a time over its background square. It lays the screen out and wires
// its parts: the square with its picture picker (BackgroundSquare), the quote's texts and counter
// (QuoteTexts), the action buttons and arrows (ViewerControls), the like button (LikeButton) and the
// share menu (ShareMenu).
// Built once per run and kept; later entries only reload the list, so font and background stay as the
// user left them.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/AppContext.h"
#include "engine/display/Display.h"
#include "engine/scene/Scene.h"
#include "model/QuoteList.h"
#include "screens/viewer/BackgroundSquare.h"
#include "screens/viewer/LikeButton.h"
#include "screens/viewer/QuoteFit.h"
#include "screens/viewer/QuoteTexts.h"
#include "screens/viewer/ShareMenu.h"
#include "screens/viewer/ViewerControls.h"
#include "screens/viewer/ViewerLayout.h"
#include "widgets/AppBar.h"
#include "widgets/ScreenTimers.h"
#include "widgets/Toast.h"

namespace brioluz {

class ThemePicker;

inline constexpr std::string_view kEmptyListHint = "Adiciona frases a Favoritas (⭐) para verlas aquí";

class QuoteViewer : public engine::Scene {
  public:
    explicit QuoteViewer(AppContext& ctx);
    ~QuoteViewer() override;

    // Asks the runtime to decode the icons of the viewer's frame while the phone is idle, one a frame, and
    // keep them for the run, so entering the viewer does not decode them.
    static void decodeIconsWhenIdle(engine::Runtime& runtime);

    void create(const engine::SceneParams& params) override;
    void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
    void hide(engine::ScenePhase phase) override;
    bool onBackListener() override;

    // Sets the count and moves the position (the editor after adding or deleting an own quote).
    void changeCount(int newCount, PositionMove move);
    int getQuotePosition() const { return list_.position() + 1; }
    // The viewer's moment for the rate prompt; `onDecline` runs when the user declines.
    void checkToShowRateWindow(std::function<void()> onDecline = {});
    void goBack();

    engine::Text& quoteText() { return texts_->quote(); }
    engine::Text& authorText() { return texts_->author(); }
    const QuoteList& list() const { return list_; }
    int backgroundIndex() const { return background_->item(); }
    int quoteSize() const { return texts_->quoteSize(); }
    bool addAuthorActive() const { return texts_->authorActive(); }
    const std::string& currentFont() const;
    const ViewerLayout& layout() const { return layout_; }
    // The bar's title as shown (shortened to the buttons).
    std::string title() const { return bar_ && bar_->title ? bar_->title->text() : std::string(); }

  private:
    void buildLayers();
    void buildControls();
    void buildBar();
    void buildBackground();
    void setTitle(const std::string& category);
    void showAlert(const std::string& title, const std::string& message);
    // The reminder batch, when the viewer is the first scene built after a tapped reminder.
    void manageReminders();
    // The overflow menu's entries.
    void recommendApp();
    void rateApp();
    void showOtherApps();
    void openThemePanel();

    void fetchQuote(FetchAction action);
    void displayQuote(const FetchResult& r);
    void applyTheme();

    void onAction(ViewerAction action);
    void onCopy();
    void onFavourite();
    void onStep(FetchAction action);
    void onEdit();
    void onAuthorSwitch();
    bool buttonsEnabled() const { return !themePanelOpen_; }

    // The quote card: its share menu and its save to the gallery.
    void buildShareMenu();
    void toggleShareMenu();
    void closeShareMenu();
    void saveToGallery();
    std::shared_ptr<engine::Image> cardPicture();

    AppContext& ctx_;
    ScreenTimers later_{ctx_.runtime.timers()};
    ViewerLayout layout_;
    ViewerScreen screen_;
    ViewerRequest request_;
    std::string backTarget_;
    QuoteList list_;
    bool backAllowed_ = false;
    bool themePanelOpen_ = false;
    bool hintShown_ = false;

    engine::GroupPtr base_, pictureLayer_, textLayer_, shareLayer_, arrowsLayer_, toastLayer_, pickerLayer_,
        galleryToastLayer_, themeLayer_, hintLayer_, catchLayer_, menuLayer_;
    std::shared_ptr<engine::RectShape> backdrop_;
    std::unique_ptr<BackgroundSquare> background_;
    std::unique_ptr<QuoteTexts> texts_;
    std::unique_ptr<LikeButton> like_;
    std::unique_ptr<ViewerControls> controls_;
    std::unique_ptr<Toast> copyToast_, authorToast_, galleryToast_;
    std::unique_ptr<ShareMenu> shareMenu_;
    std::shared_ptr<AppBar> bar_;
    std::shared_ptr<ThemePicker> themePicker_;
};

}  // namespace brioluz
