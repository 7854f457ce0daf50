#include "engine/device/DeviceProfile.h"

#include <cstdio>

namespace engine {

namespace {

const char* const kAndroidPackage = "com.brioluz.frases";
const char* const kIosBundle = "com.brioluz.frases";

DeviceProfile android(std::string name, std::string description, std::string model, int width, int height,
                      double statusBar, int api, std::string system, std::string store = "google") {
    DeviceProfile d;
    d.name = std::move(name);
    d.description = std::move(description);
    d.model = std::move(model);
    d.pixelWidth = width;
    d.pixelHeight = height;
    d.statusBarHeightPx = statusBar;
    d.safeAreaPx = {statusBar, 0, 0, 0};
    d.platform = "android";
    d.store = std::move(store);
    d.apiLevel = api;
    d.systemVersion = std::move(system);
    d.packageName = kAndroidPackage;
    return d;
}

DeviceProfile iphone(std::string name, std::string description, std::string model, int width, int height,
                     double statusBar, Insets safe, std::string system) {
    DeviceProfile d;
    d.name = std::move(name);
    d.description = std::move(description);
    d.model = std::move(model);
    d.pixelWidth = width;
    d.pixelHeight = height;
    d.statusBarHeightPx = statusBar;
    d.safeAreaPx = safe;
    d.platform = "ios";
    d.store = "apple";
    d.apiLevel = 0;
    d.systemVersion = std::move(system);
    d.packageName = kIosBundle;
    return d;
}

std::vector<DeviceProfile> makeProfiles() {
    return {
        android("android", "current Android phone, 1080 x 2340, Android 14 (API 34)", "Pixel 7", 1080, 2340,
                63, 34, "14"),
        android("android-api18", "old Android phone, 720 x 1280, Android 4.3 (API 18)", "Galaxy S3", 720,
                1280, 50, 18, "4.3"),
        android("android-api30", "Android phone, 1080 x 1920, Android 11 (API 30)", "Moto G8", 1080, 1920, 72,
                30, "11"),
        iphone("iphone", "iPhone with notch and home indicator, 1170 x 2532, iOS 17", "iPhone 14", 1170, 2532,
               141, {141, 0, 102, 0}, "17.0"),
        iphone("iphone-ios10", "iPhone 7, 750 x 1334, iOS 10.2", "iPhone 7", 750, 1334, 40, {40, 0, 0, 0},
               "10.2"),
        android("android-tablet", "Android tablet, 1536 x 2048, Android 9 (API 28)", "Nexus 9", 1536, 2048,
                48, 28, "9"),
        android("amazon", "Amazon Fire tablet, Amazon store build, 800 x 1280, Fire OS 7 (API 28)", "KFONWI",
                800, 1280, 40, 28, "7.3.2.9", "amazon"),
    };
}

}  // namespace

const std::vector<DeviceProfile>& deviceProfiles() {
    static const std::vector<DeviceProfile> profiles = makeProfiles();
    return profiles;
}

const DeviceProfile& defaultDevice() {
    return deviceProfiles().front();
}

const DeviceProfile* findDevice(std::string_view name) {
    for (const auto& d : deviceProfiles()) {
        if (d.name == name) return &d;
    }
    return nullptr;
}

std::string describeDevices() {
    std::string out;
    char line[256];
    for (const auto& d : deviceProfiles()) {
        std::snprintf(line, sizeof line, "%-15s %4d x %-4d %-7s %-6s %-8s %s%s\n", d.name.c_str(),
                      d.pixelWidth, d.pixelHeight, d.platform.c_str(), d.store.c_str(),
                      d.systemVersion.c_str(), d.description.c_str(),
                      &d == &defaultDevice() ? " (default)" : "");
        out += line;
    }
    return out;
}

}  // namespace engine
