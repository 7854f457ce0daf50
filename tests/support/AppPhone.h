#pragma once
// A simulated phone with the app on it, for tests and benchmarks that run the whole app headless: a
// fresh home folder, virtual clocks, and runs of the app that find the phone as the last run left it.

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/App.h"
#include "app/AppIdentity.h"
#include "engine/sim/HeadlessHost.h"
#include "engine/sim/services/SimPhone.h"

namespace brioluz::testing {

// A new simulated phone of `device` kept in `home` (emptied first), whose wall time is `wall`'s.
inline std::unique_ptr<engine::SimPhone> freshSimPhone(const std::filesystem::path& home,
                                                       const engine::DeviceProfile& device,
                                                       const engine::WallClock& wall) {
    std::filesystem::remove_all(home);
    engine::SimPhoneOptions o;
    o.home = home.string();
    o.reset = true;
    o.device = device;
    o.wallSeconds = [&wall] { return static_cast<long long>(wall.seconds()); };
    return engine::SimPhone::create(o);
}

class AppPhone {
  public:
    // The virtual wall clock's start when a test names none: 2026-01-15 08:00 UTC.
    static constexpr long long kWallStart = 1768464000;

    // A new installation on `device`, kept in `home` (emptied first, removed at the end).
    explicit AppPhone(std::filesystem::path home,
                      const engine::DeviceProfile& device = engine::defaultDevice(),
                      long long wallStart = kWallStart)
        : device_(device), home_(std::move(home)), wall_(engine::WallClock::virtualAt(wallStart)) {
        device_.setApp(appIdentity());
        install();
    }
    ~AppPhone() {
        host_.reset();
        phone_.reset();
        std::filesystem::remove_all(home_);
    }
    AppPhone(const AppPhone&) = delete;
    AppPhone& operator=(const AppPhone&) = delete;

    bool ready() const { return phone_ != nullptr; }

    // A run of the app past the splash, on the home list.
    void launchToHome() {
        launch();
        host_->advance(3500);
    }
    // A new run of the app: the process starts, then the application-start event.
    void launch(std::optional<engine::NotificationEvent> launchedBy = std::nullopt,
                std::optional<std::uint64_t> seed = std::nullopt) {
        // The runtime keeps the app, as on the phone: when a run ends its screens go first, then the app.
        host_.reset();
        host_ = std::make_unique<engine::HeadlessHost>(device_, wall_, phone_.get());
        if (seed) host_->runtime().random().pin(*seed);
        std::shared_ptr<App> app = installApp(host_->runtime());
        app_ = app.get();
        host_->runtime().adoptApp(std::move(app));
        host_->start(std::move(launchedBy));
    }
    // The exit event, then the process ends.
    void exit() {
        host_->exit();
        host_.reset();
        app_ = nullptr;
    }
    // The process ends without the exit event, as when the phone kills it.
    void kill() {
        host_.reset();
        app_ = nullptr;
    }
    // The app removed and installed afresh: an empty home folder, the clock where it is.
    void reinstall() {
        kill();
        phone_.reset();
        install();
    }

    engine::HeadlessHost& host() { return *host_; }
    App& app() { return *app_; }
    engine::SimPhone& phone() { return *phone_; }
    engine::WallClock& wall() { return wall_; }
    engine::SceneManager& scenes() { return host_->runtime().scenes(); }
    const std::filesystem::path& home() const { return home_; }

    // The preference category "app" as stored.
    nlohmann::json stored() const {
        std::ifstream in(home_ / "Preferences/app.json");
        return nlohmann::json::parse(in, nullptr, false);
    }
    void store(const std::string& key, nlohmann::json value) {
        nlohmann::json prefs = stored();
        prefs[key] = std::move(value);
        std::ofstream(home_ / "Preferences/app.json") << prefs.dump();
    }

  private:
    void install() { phone_ = freshSimPhone(home_, device_, wall_); }

    engine::DeviceProfile device_;
    std::filesystem::path home_;
    engine::WallClock wall_;
    std::unique_ptr<engine::SimPhone> phone_;
    std::unique_ptr<engine::HeadlessHost> host_;
    App* app_ = nullptr;  // kept by the host's runtime
};

}  // namespace brioluz::testing
