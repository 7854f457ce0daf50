#include "engine/sim/services/SimNotifications.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/services/AtomicFile.h"

namespace engine {

using nlohmann::json;

SimNotifications::SimNotifications(std::string file, std::function<long long()> wallSeconds,
                                   std::function<bool()> mayPost)
    : file_(std::move(file)), wallSeconds_(std::move(wallSeconds)), mayPost_(std::move(mayPost)) {
    load();
}

std::optional<int> SimNotifications::schedule(long long seconds, std::string body, json custom) {
    if (custom.is_null()) custom = json::object();
    if (!custom.is_object()) {
        std::fprintf(stderr, "notifications: custom data must be a JSON object; not scheduled\n");
        return std::nullopt;
    }
    ScheduledNotification n{nextId_++, (wallSeconds_ ? wallSeconds_() : 0) + std::max(seconds, 0LL),
                            std::move(body), std::move(custom)};
    auto at = std::upper_bound(pending_.begin(), pending_.end(), n.dueAt,
                               [](long long due, const ScheduledNotification& p) { return due < p.dueAt; });
    pending_.insert(at, std::move(n));
    save();
    return nextId_ - 1;
}

void SimNotifications::cancelAll() {
    pending_.clear();
    save();
}

std::vector<ScheduledNotification> SimNotifications::pending() const {
    return pending_;
}

void SimNotifications::setHandler(NotificationHandler handler) {
    handler_ = std::move(handler);
}

void SimNotifications::dispatch(const NotificationEvent& event) {
    if (handler_) handler_(event);
}

int SimNotifications::deliverDue(long long wallSeconds, AppRunState state) {
    auto firstLater = std::find_if(pending_.begin(), pending_.end(),
                                   [&](const ScheduledNotification& n) { return n.dueAt > wallSeconds; });
    std::vector<ScheduledNotification> due(std::make_move_iterator(pending_.begin()),
                                           std::make_move_iterator(firstLater));
    if (due.empty()) return 0;
    pending_.erase(pending_.begin(), firstLater);

    std::vector<NotificationEvent> toApp;
    for (auto& n : due) {
        if (state == AppRunState::Active) {
            toApp.push_back({"active", n.id, std::move(n.body), std::move(n.custom)});
        } else if (!mayPost_ || mayPost_()) {
            ShadeEntry entry{n.id, n.dueAt, std::move(n.body), std::move(n.custom)};
            shade_.insert(shade_.begin(), entry);
            arrivals_.push_back(std::move(entry));
        }
    }
    // The state is saved before the app runs, so a handler that schedules more finds it consistent.
    save();
    for (const auto& event : toApp)
        dispatch(event);
    return static_cast<int>(due.size());
}

void SimNotifications::clearShade() {
    shade_.clear();
    save();
}

ShadeTap SimNotifications::tapShade(std::size_t index, AppRunState state) {
    if (index >= shade_.size()) return {};
    ShadeEntry entry = std::move(shade_[index]);
    shade_.erase(shade_.begin() + static_cast<std::ptrdiff_t>(index));
    save();
    ShadeTap tap;
    tap.event = {"inactive", entry.id, std::move(entry.body), std::move(entry.custom)};
    switch (state) {
        case AppRunState::Active:
            tap.action = ShadeTap::Action::Dispatch;
            break;
        case AppRunState::Suspended:
            tap.action = ShadeTap::Action::ResumeThenDispatch;
            break;
        case AppRunState::Closed:
            tap.action = ShadeTap::Action::ColdStart;
            break;
    }
    return tap;
}

std::vector<ShadeEntry> SimNotifications::takeArrivals() {
    return std::exchange(arrivals_, {});
}

void SimNotifications::reload() {
    pending_.clear();
    shade_.clear();
    arrivals_.clear();
    nextId_ = 1;
    load();
}

void SimNotifications::load() {
    auto bytes = readWholeFile(file_);
    if (!bytes) return;
    json doc = json::parse(*bytes, nullptr, false);
    if (!doc.is_object()) {
        std::fprintf(stderr, "notifications: %s does not read as JSON; starting with none\n", file_.c_str());
        return;
    }
    auto customOf = [](const json& j) {
        auto it = j.find("custom");
        return it != j.end() && it->is_object() ? *it : json::object();
    };
    for (const auto& p : doc.value("pending", json::array())) {
        if (!p.is_object()) continue;
        pending_.push_back({p.value("id", 0), p.value("dueAt", 0LL), p.value("alert", ""), customOf(p)});
    }
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const auto& a, const auto& b) { return a.dueAt < b.dueAt; });
    for (const auto& s : doc.value("shade", json::array())) {
        if (!s.is_object()) continue;
        shade_.push_back({s.value("id", 0), s.value("deliveredAt", 0LL), s.value("alert", ""), customOf(s)});
    }
    int highest = 0;
    for (const auto& p : pending_)
        highest = std::max(highest, p.id);
    for (const auto& s : shade_)
        highest = std::max(highest, s.id);
    nextId_ = std::max(doc.value("nextId", 1), highest + 1);
}

void SimNotifications::save() const {
    json pending = json::array();
    for (const auto& p : pending_)
        pending.push_back({{"id", p.id}, {"dueAt", p.dueAt}, {"alert", p.body}, {"custom", p.custom}});
    json shade = json::array();
    for (const auto& s : shade_)
        shade.push_back(
            {{"id", s.id}, {"deliveredAt", s.deliveredAt}, {"alert", s.body}, {"custom", s.custom}});
    json doc = {{"nextId", nextId_}, {"pending", pending}, {"shade", shade}};
    if (!writeFileAtomically(file_, doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n"))
        std::fprintf(stderr, "notifications: the state could not be saved in %s\n", file_.c_str());
}

}  // namespace engine
