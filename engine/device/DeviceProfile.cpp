/*
 * Holds a fixed table of simulated phones and answers questions about it. The table is built once,
 * on first use, and is const from then on; the default device, the search by name and the printed
 * listing all read that one copy. The first two hand out a reference or pointer into it, so a
 * caller that wants other settings on a phone must copy the profile first.
 */
#include "engine/device/DeviceProfile.h"

#include <cstdio>

namespace engine {

namespace {

// Fields left out here keep the defaults of DeviceProfile, so each phone starts with the neutral
// app, sharing available and permissions granted. Insets go top, left, bottom, right: {141, 0,
// 102, 0} takes 141 pixels at the top and 102 at the bottom. The named fields must stay in the
// struct's declaration order, or C++ rejects the list.
std::vector<DeviceProfile> makeProfiles() {
    return {
        {.name = "android",
         .description = "current Android phone, 1080 x 2340, Android 14 (API 34)",
         .pixelWidth = 1080,
         .pixelHeight = 2340,
         .statusBarHeightPx = 63,
         .safeAreaPx = {63, 0, 0, 0},
         .platform = "android",
         .store = "google",
         .apiLevel = 34,
         .systemVersion = "14",
         .model = "Pixel 7"},
        {.name = "android-api18",
         .description = "old Android phone, 720 x 1280, Android 4.3 (API 18)",
         .pixelWidth = 720,
         .pixelHeight = 1280,
         .statusBarHeightPx = 50,
         .safeAreaPx = {50, 0, 0, 0},
         .platform = "android",
         .store = "google",
         .apiLevel = 18,
         .systemVersion = "4.3",
         .model = "Galaxy S3"},
        {.name = "android-api30",
         .description = "Android phone, 1080 x 1920, Android 11 (API 30)",
         .pixelWidth = 1080,
         .pixelHeight = 1920,
         .statusBarHeightPx = 72,
         .safeAreaPx = {72, 0, 0, 0},
         .platform = "android",
         .store = "google",
         .apiLevel = 30,
         .systemVersion = "11",
         .model = "Moto G8"},
        {.name = "iphone",
         .description = "iPhone with notch and home indicator, 1170 x 2532, iOS 17",
         .pixelWidth = 1170,
         .pixelHeight = 2532,
         .statusBarHeightPx = 141,
         .safeAreaPx = {141, 0, 102, 0},
         .platform = "ios",
         .store = "apple",
         .apiLevel = 0,
         .systemVersion = "17.0",
         .model = "iPhone 14"},
        {.name = "iphone-ios10",
         .description = "iPhone 7, 750 x 1334, iOS 10.2",
         .pixelWidth = 750,
         .pixelHeight = 1334,
         .statusBarHeightPx = 40,
         .safeAreaPx = {40, 0, 0, 0},
         .platform = "ios",
         .store = "apple",
         .apiLevel = 0,
         .systemVersion = "10.2",
         .model = "iPhone 7"},
        {.name = "android-tablet",
         .description = "Android tablet, 1536 x 2048, Android 9 (API 28)",
         .pixelWidth = 1536,
         .pixelHeight = 2048,
         .statusBarHeightPx = 48,
         .safeAreaPx = {48, 0, 0, 0},
         .platform = "android",
         .store = "google",
         .apiLevel = 28,
         .systemVersion = "9",
         .model = "Nexus 9"},
        {.name = "linux-phone",
         .description = "Linux phone (Phosh, Plasma Mobile), 720 x 1440, no app store",
         .pixelWidth = 720,
         .pixelHeight = 1440,
         .statusBarHeightPx = 0,
         .safeAreaPx = {0, 0, 0, 0},
         .platform = "linux",
         .store = "none",
         .apiLevel = 0,
         .systemVersion = "12",
         .model = "PinePhone"},
        {.name = "amazon",
         .description = "Amazon Fire tablet, Amazon store build, 800 x 1280, Fire OS 7 (API 28)",
         .pixelWidth = 800,
         .pixelHeight = 1280,
         .statusBarHeightPx = 40,
         .safeAreaPx = {40, 0, 0, 0},
         .platform = "android",
         .store = "amazon",
         .apiLevel = 28,
         .systemVersion = "7.3.2.9",
         .model = "KFONWI"},
    };
}

}  // namespace

const std::vector<DeviceProfile>& deviceProfiles() {
    // The vector lives until the program ends, which keeps references and pointers into it valid.
    // C++ runs this initialisation once even when several threads arrive together.
    static const std::vector<DeviceProfile> profiles = makeProfiles();
    return profiles;
}

const DeviceProfile& defaultDevice() {
    return deviceProfiles().front();
}

const DeviceProfile* findDevice(std::string_view name) {
    for (const auto& d : deviceProfiles()) {
        // The whole name must match, case included: "iphone" does not stop at "iphone-ios10".
        if (d.name == name) return &d;
    }
    return nullptr;
}

std::string describeDevices() {
    std::string out;
    char line[512];
    for (const auto& d : deviceProfiles()) {
        // Each profile takes two rows, the second for its description. The default is told by
        // address, not by name, which works because d is a reference into the same vector; a
        // copied d would never be marked. At most 511 characters fit, so a longer entry would lose
        // its end and the line break.
        std::snprintf(line, sizeof line,
                      "%-15s %4d x %-4d %-7s %-6s %-8s api %-2d bar %3.0f px  insets %.0f,%.0f,%.0f,%.0f px  "
                      "app %s  %s%s\n"
                      "%-15s %s\n",
                      d.name.c_str(), d.pixelWidth, d.pixelHeight, d.platform.c_str(), d.store.c_str(),
                      d.systemVersion.c_str(), d.apiLevel, d.statusBarHeightPx, d.safeAreaPx.top,
                      d.safeAreaPx.left, d.safeAreaPx.bottom, d.safeAreaPx.right, d.appVersion.c_str(),
                      d.packageName.c_str(), &d == &defaultDevice() ? "  (default)" : "", "",
                      d.description.c_str());
        out += line;
    }
    return out;
}

}  // namespace engine
