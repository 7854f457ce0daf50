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

class AppPhone {
  public:
    // A new installation on `device`, kept in `home` (emptied first, removed at the end).
    explicit AppPhone(std::filesystem::path home,
                      const engine::DeviceProfile& device = engine::defaultDevice())
        : device_(device), home_(std::move(home)) {
        device_.setApp(appIdentity());
        std::filesystem::remove_all(home_);
        engine::SimPhoneOptions o;
        o.home = home_.string();
        o.reset = true;
        o.device = device_;
        o.wallSeconds = [this] { return static_cast<long long>(wall_.seconds()); };
        phone_ = engine::SimPhone::create(o);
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
    engine::DeviceProfile device_;
    std::filesystem::path home_;
    engine::WallClock wall_ = engine::WallClock::virtualAt(1768464000);
    std::unique_ptr<engine::SimPhone> phone_;
    std::unique_ptr<engine::HeadlessHost> host_;
    App* app_ = nullptr;  // kept by the host's runtime
};

}  // namespace brioluz::testing
