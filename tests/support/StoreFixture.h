#pragma once
// A simulated phone of a given profile with the app's context as the entry module sets it up, for the
// pieces that talk to the share sheet, the store and the browser: what they handed over is read back
// from the phone's outbox, what they showed from the alerts on the stage.

#include <functional>
#include <string>
#include <vector>

#include "engine/native/Alert.h"
#include "tests/support/ScreenFixture.h"

namespace brioluz::testing {

class StoreTest : public ScreenTest {
  protected:
    void SetUp() override {}

    // A new phone of the named profile with the app on it; `tweak` changes the profile after that.
    void openPhone(const std::string& profile,
                   const std::function<void(engine::DeviceProfile&)>& tweak = {}) {
        const engine::DeviceProfile* found = engine::findDevice(profile);
        ASSERT_TRUE(found) << profile;
        engine::DeviceProfile device = *found;
        device.setApp(appIdentity());
        if (tweak) tweak(device);
        open(device);
        ctx->platform = platformNamed(device.platform);
        ctx->targetAppStore = storeNamed(device.store);
        ctx->isSimulator = device.simulator;
    }

    // The outbox lines of one kind, oldest first.
    std::vector<nlohmann::json> handedOver(const std::string& kind) const {
        std::vector<nlohmann::json> found;
        for (const nlohmann::json& line : phone->outbox().lines())
            if (line.value("kind", "") == kind) found.push_back(line);
        return found;
    }
    std::size_t outboxSize() const { return phone->outbox().lines().size(); }

    // The alert on top, or null.
    engine::AlertPtr topAlert() {
        auto alerts = engine::openAlerts(stage());
        return alerts.empty() ? nullptr : alerts.back();
    }
};

}  // namespace brioluz::testing
