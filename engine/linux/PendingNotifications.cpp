/*
 * Keeps the pending notifications in a JSON file that several processes may share. Each change
 * goes through update(), which takes the lock, loads the file, lets a callback edit the state and
 * saves it, so nothing is cached between calls. The list stays sorted by due time, and takeDue
 * relies on that to cut off the due entries at the front.
 */
#include "engine/linux/PendingNotifications.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/services/AtomicFile.h"

namespace engine {

using nlohmann::json;

namespace {

// An exclusive flock on the lock file for the life of the object.
class FileLock {
  public:
    // Opening creates the lock file if needed, and flock then waits until any other holder lets
    // go. Callers must ask held(), because a failure does not throw.
    explicit FileLock(const std::string& path)
        : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
        if (fd_ < 0) std::fprintf(stderr, "notifications: cannot lock %s\n", path.c_str());
    }
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool held() const { return fd_ >= 0; }

  private:
    int fd_;
};

// Soonest first; one due at the same second as others goes after them.
void insertInOrder(std::vector<ScheduledNotification>& list, ScheduledNotification n) {
    // Given due times 10, 20, 20 and 30, a new 20 goes in just before the 30, so entries due
    // together keep the order in which they were added.
    auto at = std::upper_bound(list.begin(), list.end(), n.dueAt,
                               [](long long due, const ScheduledNotification& p) { return due < p.dueAt; });
    list.insert(at, std::move(n));
}

}  // namespace

// The lock has its own file because load() can rename the data file, and a lock on that would move
// away with it.
PendingNotifications::PendingNotifications(std::string file)
    : file_(std::move(file)), lockFile_(file_ + ".lock") {}

PendingNotifications::State PendingNotifications::load() const {
    State state;
    auto bytes = readWholeFile(file_);
    if (!bytes) return state;
    // With exceptions turned off, bad JSON gives a discarded value, which fails the object test
    // below just as a valid array or number would.
    json doc = json::parse(*bytes, nullptr, false);
    if (!doc.is_object()) {
        // Kept aside for a person to look at before the next save replaces it.
        std::error_code ec;
        std::filesystem::rename(file_, file_ + ".unreadable", ec);
        std::fprintf(stderr, "notifications: %s does not read as JSON; moved aside, starting with none\n",
                     file_.c_str());
        return state;
    }
    const json& list = doc.contains("pending") && doc["pending"].is_array() ? doc["pending"] : json::array();
    for (const auto& p : list) {
        // An entry without a whole-number due time can't be placed in the order, so it is skipped
        // and is gone after the next save.
        if (!p.is_object() || !p.contains("dueAt") || !p["dueAt"].is_number_integer()) continue;
        ScheduledNotification n;
        n.id = p.value("id", 0);
        n.dueAt = p["dueAt"].get<long long>();
        n.body = p.contains("alert") && p["alert"].is_string() ? p["alert"].get<std::string>() : "";
        if (p.contains("custom") && p["custom"].is_object()) n.custom = p["custom"];
        // Keeps new ids above those in the list even when the stored counter lags: with ids 3 and
        // 7 and a stored nextId of 5, the next id is 8.
        state.nextId = std::max(state.nextId, n.id + 1);
        state.pending.push_back(std::move(n));
    }
    if (doc.contains("nextId") && doc["nextId"].is_number_integer())
        state.nextId = std::max(state.nextId, doc["nextId"].get<int>());
    // The file's order is not relied on; callers need the soonest first. Being stable, the sort
    // keeps entries with equal times in file order.
    std::stable_sort(state.pending.begin(), state.pending.end(),
                     [](const auto& a, const auto& b) { return a.dueAt < b.dueAt; });
    return state;
}

bool PendingNotifications::save(const State& state) const {
    json list = json::array();
    for (const auto& n : state.pending)
        list.push_back({{"id", n.id}, {"dueAt", n.dueAt}, {"alert", n.body}, {"custom", n.custom}});
    json doc = {{"nextId", state.nextId}, {"pending", std::move(list)}};
    // Invalid UTF-8 in a text is written as the replacement character; the default handler would
    // throw.
    return writeFileAtomically(file_, doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
}

// The lock is held from the load to the end of the save, so no other holder's change is
// overwritten. The callback returns false for "nothing changed", which skips the write and still
// counts as success; false from update() means that the lock or the save failed.
bool PendingNotifications::update(const std::function<bool(State&)>& change) {
    FileLock lock(lockFile_);
    if (!lock.held()) return false;
    State state = load();
    if (!change(state)) return true;
    return save(state);
}

std::optional<int> PendingNotifications::add(long long dueAt, std::string body, json custom) {
    int id = 0;
    bool saved = update([&](State& s) {
        // The number is drawn under the lock, so two processes can't get the same one.
        id = s.nextId++;
        insertInOrder(s.pending, {id, dueAt, std::move(body), std::move(custom)});
        return true;
    });
    if (!saved) return std::nullopt;
    return id;
}

bool PendingNotifications::clear() {
    return update([](State& s) {
        if (s.pending.empty()) return false;
        s.pending.clear();
        return true;
    });
}

std::vector<ScheduledNotification> PendingNotifications::list() const {
    FileLock lock(lockFile_);
    return load().pending;
}

// The entry keeps its id and its original due time, so a past one is due again at the next
// takeDue.
bool PendingNotifications::putBack(const ScheduledNotification& n) {
    return update([&](State& s) {
        insertInOrder(s.pending, n);
        // The file may have been replaced or moved aside since the entry was taken, so the counter
        // is raised past its id again.
        s.nextId = std::max(s.nextId, n.id + 1);
        return true;
    });
}

// Removes and returns the entries due at or before now. With due times 10, 20 and 30 and now at
// 20, the first two are handed out and 30 stays.
std::vector<ScheduledNotification> PendingNotifications::takeDue(long long now) {
    std::vector<ScheduledNotification> due;
    bool saved = update([&](State& s) {
        auto later = std::find_if(s.pending.begin(), s.pending.end(),
                                  [&](const ScheduledNotification& n) { return n.dueAt > now; });
        due.assign(std::make_move_iterator(s.pending.begin()), std::make_move_iterator(later));
        s.pending.erase(s.pending.begin(), later);
        // When nothing is due the file is not rewritten.
        return !due.empty();
    });
    // Handed out only once the file no longer lists them.
    if (!saved) due.clear();
    return due;
}

}  // namespace engine
