#pragma once
// The search text field in the app bar, the line under it and the search icon at the line's end, and
// the keyboard the field opens. The field is made anew at every showing of search and filled with the
// remembered text: the text last typed or searched, stripped. The icon shows only while the field is
// empty and not being edited.

#include <functional>
#include <memory>
#include <string>

#include "core/AppContext.h"
#include "engine/display/Display.h"
#include "engine/native/TextField.h"

namespace brioluz {

class SearchField {
  public:
    explicit SearchField(AppContext& ctx) : ctx_(ctx) {}
    ~SearchField();
    SearchField(const SearchField&) = delete;
    SearchField& operator=(const SearchField&) = delete;

    // The line and the icon in `layer`, in a bar whose status band is `band` high.
    void buildUnderline(engine::Group& layer, double band);
    // The field, hidden until showField(), over the line built last.
    void createField(double band);
    void showField();
    // Removes the field; the line and the icon go with the bar's layer.
    void remove();

    // Marks the keyboard closed and hides it.
    void closeKeyboard();
    bool keyboardClosed() const { return keyboardClosed_; }

    // The field's text, stripped, becomes the remembered text.
    const std::string& takeText();
    void showIcon();
    void recolour();

    // Editing has begun (the keyboard is open and the icon hidden).
    std::function<void()> onEditBegan;
    // The keyboard's return key (the keyboard is closed already).
    std::function<void()> onSubmitted;

  private:
    AppContext& ctx_;
    std::shared_ptr<engine::Line> underline_;
    std::shared_ptr<engine::Picture> searchIcon_;
    std::shared_ptr<engine::TextField> field_;
    std::string rememberedText_;
    bool keyboardClosed_ = true;
};

}  // namespace brioluz
