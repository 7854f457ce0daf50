/*
 * Keeps scheduled notifications and the shade, and writes both to a JSON file after each change.
 * An entry waits in the pending list, sorted by due time, until deliverDue() sends it to the app's
 * handler or, when the app is not active, to the shade and the list of new arrivals. A tap takes
 * an entry out of the shade and returns what the caller should do with its event. Loading checks
 * the whole document before it fills the lists.
 */
#include "engine/sim/services/SimNotifications.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "engine/services/AtomicFile.h"
#include "engine/services/WholeFile.h"

namespace engine {

using nlohmann::json;

SimNotifications::SimNotifications(std::string file, std::function<long long()> wallSeconds,
                                   std::function<bool()> mayPost)
    : file_(std::move(file)), wallSeconds_(std::move(wallSeconds)), mayPost_(std::move(mayPost)) {
    load();
}

// Null custom data becomes an empty object; any other non-object is refused before an id is used
// up.
std::optional<int> SimNotifications::schedule(long long seconds, std::string body, json custom) {
    if (custom.is_null()) custom = json::object();
    if (!custom.is_object()) {
        std::fprintf(stderr, "notifications: custom data must be a JSON object; not scheduled\n");
        return std::nullopt;
    }
    // A negative delay counts as zero: at clock time 1000, a delay of 60 is due at 1060 and one of
    // -5 at 1000.
    ScheduledNotification n{nextId_++, (wallSeconds_ ? wallSeconds_() : 0) + std::max(seconds, 0LL),
                            std::move(body), std::move(custom)};
    // Inserting after equal due times keeps ties in the order they were scheduled. deliverDue()
    // relies on this list being sorted.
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

// Takes the due entries off the front of the list; one due exactly now is included. At time 1060,
// entries due at 1000 and 1060 go out and one due at 1100 stays. The count returned includes
// entries dropped because posting is not allowed.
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
            // The shade has the newest entry first, while arrivals stay in order of delivery, so
            // the banner ends up with the latest.
            shade_.insert(shade_.begin(), entry);
            arrivals_.push_back(std::move(entry));
        }
    }
    // The state is saved before the app runs, so a handler that schedules more finds it consistent.
    save();
    // Runs over a local list, so a handler may schedule or cancel without disturbing the loop.
    for (const auto& event : toApp)
        dispatch(event);
    return static_cast<int>(due.size());
}

void SimNotifications::clearShade() {
    shade_.clear();
    save();
}

// Does not call the handler itself: the caller gets the event and an action that fits the app's
// state. The entry is gone from the shade, and saved so, before the caller acts. An index past the
// end gives a default ShadeTap.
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

// Leaves the list empty, so an arrival is handed out once. Arrivals are not saved and do not
// survive a reload.
std::vector<ShadeEntry> SimNotifications::takeArrivals() {
    return std::exchange(arrivals_, {});
}

// Everything is reset first because decode() appends to the lists, and a load that decodes nothing
// must leave an empty state with ids starting at 1.
void SimNotifications::reload() {
    pending_.clear();
    shade_.clear();
    arrivals_.clear();
    nextId_ = 1;
    load();
}

namespace {

// Reads of the file's fields that refuse a wrong type or a number out of range instead of throwing.
std::optional<long long> wholeNumber(const json& j, long long low, long long high) {
    // Unsigned values come first because the library also counts them as integers, and one above
    // the long long range would not survive the conversion below. They are not compared with low,
    // so low must not be above zero.
    if (j.is_number_unsigned()) {
        const auto v = j.get<unsigned long long>();
        if (v > static_cast<unsigned long long>(high)) return std::nullopt;
        return static_cast<long long>(v);
    }
    if (!j.is_number_integer()) return std::nullopt;
    const auto v = j.get<long long>();
    if (v < low || v > high) return std::nullopt;
    return v;
}

// Far above any real count, and far enough below the int limit that new ids never overflow.
constexpr long long kLargestId = 1'000'000'000;

// A common form for pending and shade entries, used until the whole document has proved readable.
struct Entry {
    int id = 0;
    long long at = 0;
    std::string alert;
    json custom = json::object();
};

// One pending or shade entry; `atKey` names its time ("dueAt" or "deliveredAt"). A missing field takes its
// default; a field of the wrong type makes the entry unreadable.
std::optional<Entry> decodeEntry(const json& j, const char* atKey, std::string& why) {
    if (!j.is_object()) {
        why = "an entry is not an object";
        return std::nullopt;
    }
    Entry e;
    if (auto it = j.find("id"); it != j.end()) {
        auto id = wholeNumber(*it, 0, kLargestId);
        if (!id) {
            why = "an id is not a whole number";
            return std::nullopt;
        }
        e.id = static_cast<int>(*id);
    }
    if (auto it = j.find(atKey); it != j.end()) {
        auto at =
            wholeNumber(*it, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max());
        if (!at) {
            why = std::string(atKey) + " is not a whole number";
            return std::nullopt;
        }
        e.at = *at;
    }
    if (auto it = j.find("alert"); it != j.end()) {
        if (!it->is_string()) {
            why = "an alert is not a text";
            return std::nullopt;
        }
        e.alert = it->get<std::string>();
    }
    if (auto it = j.find("custom"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) {
            why = "a custom field is not an object";
            return std::nullopt;
        }
        e.custom = *it;
    }
    return e;
}

// A missing key means an empty list, but one unreadable entry rejects the whole list, with its
// reason left in why.
std::optional<std::vector<Entry>> decodeList(const json& doc, const char* key, const char* atKey,
                                             std::string& why) {
    std::vector<Entry> entries;
    auto it = doc.find(key);
    if (it == doc.end()) return entries;
    if (!it->is_array()) {
        why = std::string(key) + " is not a list";
        return std::nullopt;
    }
    for (const auto& j : *it) {
        auto e = decodeEntry(j, atKey, why);
        if (!e) return std::nullopt;
        entries.push_back(std::move(*e));
    }
    return entries;
}

}  // namespace

// Returns false before touching any member, so an unreadable document leaves no half-filled state.
// The lists must be empty on entry, because entries are appended.
bool SimNotifications::decode(const std::string& bytes, std::string& why) {
    json doc = json::parse(bytes, nullptr, false);
    if (!doc.is_object()) {
        why = "not a JSON object";
        return false;
    }
    auto pending = decodeList(doc, "pending", "dueAt", why);
    // The shade is read only if the pending list was, so why keeps the first reason.
    auto shade = pending ? decodeList(doc, "shade", "deliveredAt", why) : std::nullopt;
    if (!pending || !shade) return false;
    long long next = 1;
    if (auto it = doc.find("nextId"); it != doc.end()) {
        auto n = wholeNumber(*it, std::numeric_limits<int>::min(), kLargestId);
        if (!n) {
            why = "nextId is not a whole number";
            return false;
        }
        next = *n;
    }
    for (auto& e : *pending)
        pending_.push_back({e.id, e.at, std::move(e.alert), std::move(e.custom)});
    // Restores the due-time order that delivery needs, whatever order the file has; equal times
    // keep their order in the file.
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const auto& a, const auto& b) { return a.dueAt < b.dueAt; });
    for (auto& e : *shade)
        shade_.push_back({e.id, e.at, std::move(e.alert), std::move(e.custom)});
    // With ids 4 and 9 and a stored nextId of 7, the next id becomes 10; a stored 12 would stay
    // 12.
    long long highest = 0;
    for (const auto& p : pending_)
        highest = std::max<long long>(highest, p.id);
    for (const auto& s : shade_)
        highest = std::max<long long>(highest, s.id);
    // Ids stay unique: the next one is above every id in the file.
    nextId_ = static_cast<int>(std::max(next, highest + 1));
    return true;
}

void SimNotifications::load() {
    auto decodeFile = [this](const std::string& bytes, std::string& why) { return decode(bytes, why); };
    loadStateFile(file_, wallSeconds_ ? wallSeconds_() : 0, "notifications", decodeFile);
}

// The keys must match those decode() reads. Text that is not valid UTF-8 gets replacement
// characters, since dump() would otherwise throw. A failed write is only reported, and the state
// in memory stays as it is.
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
