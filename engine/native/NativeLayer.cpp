#include "engine/native/NativeLayer.h"

#include <cstdio>
#include <memory>

namespace engine {

namespace {

const char* const kNames[] = {"native fields", "native keyboard", "native dialogs"};

// The dialogs' group carries the stage's native state, so it lives and goes with the stage.
class DialogsLayer : public Group {
  public:
    NativeState state;
};

}  // namespace

Group& nativeLayer(Stage& stage, NativePart part) {
    Group& alerts = stage.alerts();
    for (int i = 0; i < 3; ++i) {
        if (alerts.findByName(kNames[i]) == nullptr) {
            auto g = i == static_cast<int>(NativePart::Dialogs) ? std::make_shared<DialogsLayer>()
                                                                : std::make_shared<Group>();
            g->setName(kNames[i]);
            // In order, below whatever else the app put in the alerts layer.
            alerts.insert(static_cast<std::size_t>(i), g);
        }
    }
    auto found = alerts.findByName(kNames[static_cast<int>(part)]);
    return static_cast<Group&>(*found);
}

NativeState& nativeState(Stage& stage) {
    if (auto* layer = dynamic_cast<DialogsLayer*>(&nativeLayer(stage, NativePart::Dialogs)))
        return layer->state;
    // Something else took the dialogs' name in the alerts layer; the controls still work, on shared state.
    std::fprintf(stderr, "native controls: the dialogs layer is not the one they made\n");
    static NativeState fallback;
    return fallback;
}

}  // namespace engine
