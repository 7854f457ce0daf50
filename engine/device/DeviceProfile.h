#pragma once
// The simulated phones: what the system-information service reports and the screen the renderer draws.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Pixels of the screen taken by notches, bars and rounded corners.
struct Insets {
    double top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const Insets&) const = default;
};

// The app on the phone, as the phone knows it: the name the notification banner and shade show, the
// Android package or iOS bundle identifier, the title of the store's review prompt and the installed
// version the system reports. The app passes its own in; the engine alone, and its tests, use this
// neutral one.
struct AppIdentity {
    std::string name = "App";
    std::string packageName = "com.example.app";
    std::string reviewPromptTitle = "¿Te gusta la app?";
    std::string version = "1.0";
    bool operator==(const AppIdentity&) const = default;
};

struct DeviceProfile {
    std::string name{};         // what --device takes: "android", "iphone", ...
    std::string description{};  // one line for --list-devices
    int pixelWidth = 1080, pixelHeight = 2340;
    double statusBarHeightPx = 0;
    Insets safeAreaPx{};          // top, left, bottom, right
    std::string platform{};       // "android", "ios"
    std::string store{};          // "google", "apple", "amazon"
    int apiLevel = 0;             // Android API level; 0 on iOS
    std::string systemVersion{};  // "14", "17.0", "10.2"
    std::string appVersion = AppIdentity{}.version;
    std::string appName = AppIdentity{}.name;
    std::string packageName = AppIdentity{}.packageName;
    std::string reviewPromptTitle = AppIdentity{}.reviewPromptTitle;
    std::string model{};
    // The desktop development simulator rather than an emulated phone (--simulator).
    bool simulator = false;
    // What the phone does when the app asks: whether a share sheet can be shown, and whether the
    // user grants a run-time permission (flows can change both).
    bool shareAvailable = true;
    bool grantsPermissions = true;

    AppIdentity app() const { return {appName, packageName, reviewPromptTitle, appVersion}; }
    // The same phone with another app on it.
    void setApp(const AppIdentity& a) {
        appName = a.name;
        packageName = a.packageName;
        reviewPromptTitle = a.reviewPromptTitle;
        appVersion = a.version;
    }
};

// Every profile; the first is the default (a current Android phone, 1080 by 2340, API 34).
const std::vector<DeviceProfile>& deviceProfiles();
const DeviceProfile& defaultDevice();
// By name; nullptr when there is none.
const DeviceProfile* findDevice(std::string_view name);
// The table --list-devices prints, one line a profile.
std::string describeDevices();

}  // namespace engine
