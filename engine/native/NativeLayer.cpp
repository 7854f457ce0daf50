#include "engine/native/NativeLayer.h"

#include <memory>

namespace engine {

namespace {

const char* const kNames[] = {"native fields", "native keyboard", "native dialogs"};

}  // namespace

Group& nativeLayer(Stage& stage, NativePart part) {
    Group& alerts = stage.alerts();
    for (int i = 0; i < 3; ++i) {
        if (alerts.findByName(kNames[i]) == nullptr) {
            auto g = std::make_shared<Group>();
            g->setName(kNames[i]);
            // In order, below whatever else the app put in the alerts layer.
            alerts.insert(static_cast<std::size_t>(i), g);
        }
    }
    auto found = alerts.findByName(kNames[static_cast<int>(part)]);
    return static_cast<Group&>(*found);
}

}  // namespace engine
