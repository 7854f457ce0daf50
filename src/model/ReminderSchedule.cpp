#include "model/ReminderSchedule.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "content/Catalogue.h"
#include "content/Text.h"

namespace brioluz {

namespace {
constexpr std::array<double, kFrequencyCount> kHorizons = {345600, 345600, 345600,  345600, 432000,
                                                           432000, 691200, 1296000, 2592000};

std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (err != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}
std::tm localAt(std::int64_t seconds) {
    const auto t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

// The same local date and time read as if it were UTC: two clock times show the same local date and
// time exactly when these agree.
std::int64_t wallKey(std::tm local) {
    return static_cast<std::int64_t>(timegm(&local));
}

// The clock time of a local date and time, fields out of range carried over (the 32nd of a month is the
// 1st of the next); the zone's rules decide whether summer time applies on that day. A time the clock
// shows twice (the hour repeated when summer time ends) is its first showing; a time the clock skips
// (the hour lost when summer time starts) is the same time of day an hour later.
std::int64_t timeOfLocal(std::tm local) {
    const std::int64_t wanted = wallKey(local);
    std::optional<std::int64_t> earliest;
    std::int64_t latest = 0;
    for (const int summer : {0, 1}) {
        std::tm guess = local;
        guess.tm_isdst = summer;
        const auto t = static_cast<std::int64_t>(std::mktime(&guess));
        if (wallKey(localAt(t)) == wanted && (!earliest || t < *earliest)) earliest = t;
        if (summer == 0 || t > latest) latest = t;
    }
    return earliest ? *earliest : latest;
}
}  // namespace

std::optional<double> reminderHorizon(double frequency) {
    for (int i = 0; i < kFrequencyCount; ++i) {
        if (frequencyValues[i] == frequency) return kHorizons[i];
    }
    return std::nullopt;
}

std::int64_t reminderSlot(std::int64_t anchor, int n, double frequency, std::optional<int> minuteOfDay) {
    const bool daily = frequency == 86400, twiceDaily = frequency == 43200;
    if (n == 0) return anchor;
    if (!daily && !twiceDaily) return anchor + static_cast<std::int64_t>(std::llround(n * frequency));
    std::tm local = localAt(anchor);
    const int period = daily ? 24 * 60 : 12 * 60;
    const int at = local.tm_hour * 60 + local.tm_min;
    // The chosen time of day nearest the anchor: the anchor itself, or the chosen time when the anchor
    // was moved off it (a chosen time in the skipped hour comes an hour later on that one day).
    int shift = 0;
    if (minuteOfDay) {
        shift = ((*minuteOfDay - at) % period + period) % period;
        if (shift > period / 2) shift -= period;
    }
    local.tm_hour = 0;
    local.tm_min = at + shift + n * period;
    return timeOfLocal(local);
}

FirstReminder firstReminder(std::optional<double> firstDelay, double notifTime, double reference,
                            double frequency, std::optional<int> minuteOfDay) {
    const auto r = static_cast<std::int64_t>(std::llround(reference));
    if (firstDelay) return {r + static_cast<std::int64_t>(std::llround(*firstDelay)), 0};
    if (notifTime == 0) return {r, 1};
    const auto latest = static_cast<std::int64_t>(std::llround(notifTime));
    if (latest >= r) return {latest, 1};
    // The smallest n with its slot not before the reference time; a summer-time change moves a slot of
    // the daily cadences by an hour, so the estimate from the period is checked both ways.
    int n = std::max(1, static_cast<int>(std::ceil((reference - notifTime) / frequency)));
    while (reminderSlot(latest, n, frequency, minuteOfDay) < r)
        ++n;
    while (n > 1 && reminderSlot(latest, n - 1, frequency, minuteOfDay) >= r)
        --n;
    return {latest, n};
}

bool topUpNeeded(double notifTime, double reference, double horizon) {
    return notifTime == 0 || notifTime - reference <= horizon / 2;
}

bool withinHorizon(double notifTime, double reference, double horizon) {
    return notifTime == 0 || notifTime - reference <= horizon;
}

std::string scheduleText(const ReminderTime& t) {
    return std::to_string(t.hour) + "-" + std::to_string(t.minute) + "-" + (t.pm ? "PM" : "AM");
}

std::optional<ReminderTime> parseSchedule(std::string_view text) {
    const std::vector<std::string> pieces = split(text, "-");
    if (pieces.size() != 3) return std::nullopt;
    const std::optional<int> hour = wholeNumber(pieces[0]);
    const std::optional<int> minute = wholeNumber(pieces[1]);
    if (!hour || !minute || *hour < 0 || *hour > 12 || *minute < 0 || *minute > 59) return std::nullopt;
    if (pieces[2] != "AM" && pieces[2] != "PM") return std::nullopt;
    ReminderTime t{*hour, *minute, pieces[2] == "PM"};
    if (!t.pm && t.hour == 12) t.hour = 0;
    if (t.pm && t.hour == 0) return std::nullopt;  // 0 stands for 12 only in the morning
    return t;
}

ReminderTime reminderTimeOf(int hour24, int minute) {
    if (hour24 >= 12) return {hour24 > 12 ? hour24 - 12 : hour24, minute, true};
    return {hour24, minute, false};
}

std::string timeText(const ReminderTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d %s", t.hour == 0 ? 12 : t.hour, t.minute, t.pm ? "PM" : "AM");
    return text;
}

int hour24Of(const ReminderTime& t) {
    if (t.hour == 12) return t.pm ? 12 : 0;
    return t.pm ? t.hour + 12 : t.hour;
}

std::optional<int> minuteOfDayOf(const std::optional<std::string>& notifSchedule) {
    const std::optional<ReminderTime> t = notifSchedule ? parseSchedule(*notifSchedule) : std::nullopt;
    if (!t) return std::nullopt;
    return hour24Of(*t) * 60 + t->minute;
}

long long firstDelayFor(const ReminderTime& chosen, std::int64_t now) {
    const std::tm current = localAt(now);
    std::tm due = current;
    due.tm_hour = hour24Of(chosen);
    due.tm_min = chosen.minute;
    if (due.tm_hour * 60 + due.tm_min <= current.tm_hour * 60 + current.tm_min) ++due.tm_mday;
    // In the second showing of the repeated hour, the first showing of a time still ahead on the clock
    // has already passed: the chosen time then comes round the next day.
    if (timeOfLocal(due) <= now) ++due.tm_mday;
    return timeOfLocal(due) - now;
}

std::optional<ReminderQuery> reminderQuery(const std::vector<std::string>& items) {
    if (items.size() == 1 && items[0] == "-1")
        return ReminderQuery{"SELECT id, phrase FROM tabla WHERE id = ?1", true};
    std::string conditions;
    for (const std::string& item : items) {
        const std::optional<int> code = wholeNumber(item);
        // Column names come only from the fixed catalogue, never from the stored text itself.
        const std::optional<std::string_view> column =
            code ? catalogue::columnForReminderCode(*code) : std::nullopt;
        if (!column) continue;
        if (!conditions.empty()) conditions += " OR ";
        conditions += "\"" + std::string(*column) + "\" = 2";
    }
    if (conditions.empty()) return std::nullopt;
    return ReminderQuery{"SELECT id, phrase FROM tabla WHERE " + conditions + " ORDER BY random() LIMIT 1",
                         false};
}

std::string joinCategories(const std::optional<std::vector<std::string>>& categories) {
    if (!categories) return "-1";
    std::string joined;
    for (size_t i = 0; i < categories->size(); ++i)
        joined += (i ? "," : "") + (*categories)[i];
    return joined;
}

}  // namespace brioluz
