#pragma once
// The app's simulated phone for a gtest: its folder is named after the running test.

#include <gtest/gtest.h>

#include "tests/support/AppPhone.h"

namespace brioluz::testing {

inline std::filesystem::path testPhoneHome(const std::string& label = "") {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::path(::testing::TempDir()) / "brioluz-phones" /
           (std::string(info->test_suite_name()) + "." + info->name() + label);
}

class TestPhone : public AppPhone {
  public:
    explicit TestPhone(const engine::DeviceProfile& device = engine::defaultDevice(),
                       const std::string& label = "", long long wallStart = kWallStart)
        : AppPhone(testPhoneHome(label), device, wallStart) {}
};

}  // namespace brioluz::testing
