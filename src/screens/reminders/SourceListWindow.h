#pragma once
// The reminder screen's source window: the 38 source rows ("Todas", "Favoritas", the categories) with a
// check box each, in a list over the darkened screen that fades in and out. It works on its own copy of
// the selection and hands it back when it closes.

#include <functional>
#include <memory>
#include <vector>

#include "core/AppContext.h"
#include "engine/display/Display.h"
#include "engine/display/Picture.h"
#include "engine/widgets/ScrollView.h"
#include "model/ReminderChoices.h"

namespace brioluz {

class SourceListWindow {
  public:
    SourceListWindow(AppContext& ctx, engine::Group& layer) : ctx_(ctx), layer_(layer) {}
    ~SourceListWindow();
    SourceListWindow(const SourceListWindow&) = delete;
    SourceListWindow& operator=(const SourceListWindow&) = delete;

    // The window closed: the selection as the rows last showed it.
    std::function<void(const SourceSelection&)> onClose;

    // Opens on `selection`; does nothing while open.
    void open(const SourceSelection& selection);
    void close();
    bool isOpen() const { return window_ != nullptr; }

  private:
    void toggle(int row);

    AppContext& ctx_;
    engine::Group& layer_;
    SourceSelection selection_;
    engine::GroupPtr window_;
    std::shared_ptr<engine::ScrollView> list_;
    std::vector<std::shared_ptr<engine::Picture>> checks_;
    OverlayStack::Handle overlay_ = 0;
};

}  // namespace brioluz
