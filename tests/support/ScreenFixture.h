#pragma once
// A headless phone with the app's context but no scenes: pieces of screen are built straight onto the
// stage and driven with fingers and keys on the virtual clock.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/AppIdentity.h"
#include "core/AppContext.h"
#include "engine/display/Display.h"
#include "engine/sim/HeadlessHost.h"
#include "engine/sim/services/SimPhone.h"
#include "tests/support/AppPhone.h"

namespace brioluz::testing {

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::DeviceProfile device = engine::defaultDevice();
        device.setApp(appIdentity());
        open(device);
    }

    // A new phone of `device`, the app's identity already on it.
    void open(const engine::DeviceProfile& device) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        home_ = std::filesystem::path(::testing::TempDir()) / "brioluz-screen" /
                (std::string(info->test_suite_name()) + "." + info->name());
        ctx.reset();
        host.reset();
        phone.reset();
        phone = freshSimPhone(home_, device, wall);
        ASSERT_TRUE(phone);
        host = std::make_unique<engine::HeadlessHost>(device, wall, phone.get());
        ctx = std::make_unique<AppContext>(host->runtime());
        host->start();
        host->advance(20);
    }
    void TearDown() override {
        ctx.reset();
        host.reset();
        phone.reset();
        std::filesystem::remove_all(home_);
    }

    engine::Runtime& rt() { return host->runtime(); }
    engine::Stage& stage() { return rt().stage(); }
    engine::Group& layer() { return stage().scenes(); }

    // A finger down and up at a point, `holdMs` apart.
    void tap(engine::Point p, double holdMs = 50) {
        host->press(p);
        host->advance(holdMs);
        host->release(p);
    }
    void drag(engine::Point from, engine::Point to, int steps = 5) {
        host->press(from);
        for (int i = 1; i <= steps; ++i) {
            host->advance(16);
            host->move({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        }
        host->release(to);
    }
    engine::Point centreOf(const engine::Node& n) const {
        const engine::Rect b = n.contentBounds();
        return {b.centerX(), b.centerY()};
    }

    engine::WallClock wall = engine::WallClock::virtualAt(1'768'464'000);
    std::unique_ptr<engine::SimPhone> phone;
    std::unique_ptr<engine::HeadlessHost> host;
    std::unique_ptr<AppContext> ctx;

  private:
    std::filesystem::path home_;
};

}  // namespace brioluz::testing
