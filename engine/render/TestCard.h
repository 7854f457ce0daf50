#pragma once
// The engine's test card: shapes, gradients, a repeated picture fill, fonts, emoji and the safe area of the
// device, used to look at the renderer on each device profile (--test-card).

#include <string>

#include "engine/device/ContentArea.h"
#include "engine/device/DeviceProfile.h"
#include "engine/display/Group.h"

namespace engine {

GroupPtr buildTestCard(const ContentArea& area);
// Renders the test card for the device and writes it as PNG. False (one console line) on failure.
bool renderTestCard(const DeviceProfile& device, const std::string& pngPath);

}  // namespace engine
