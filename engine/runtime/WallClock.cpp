/*
 * Gives the time since the epoch in one of two modes and converts it to and from local calendar
 * time. In virtual mode micros_ is the time itself and moves only through advance(); in real mode
 * it is an offset added to the system clock, and advance() does nothing.
 */
#include "engine/runtime/WallClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
std::int64_t systemMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// Rounds down where plain division rounds toward zero, so times before the epoch fall in the right
// second: -1 microsecond gives second -1, not 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
}  // namespace

WallClock WallClock::virtualAt(std::int64_t seconds) {
    WallClock c;
    c.virtual_ = true;
    c.micros_ = seconds * 1'000'000;
    return c;
}

WallClock WallClock::real(std::optional<std::int64_t> start) {
    WallClock c;
    c.virtual_ = false;
    // With the system at 5000 s and a start of 1000 s the offset is -4000 s, so the clock reads
    // 1000 now and runs on at system speed.
    c.micros_ = start ? *start * 1'000'000 - systemMicros() : 0;
    return c;
}

std::int64_t WallClock::seconds() const {
    std::int64_t us = virtual_ ? micros_ : systemMicros() + micros_;
    return floorDiv(us, 1'000'000);
}

double WallClock::milliseconds() const {
    std::int64_t us = virtual_ ? micros_ : systemMicros() + micros_;
    return static_cast<double>(us) / 1000.0;
}

LocalTime WallClock::local() const {
    return localTimeOf(seconds());
}

void WallClock::advance(double ms) {
    if (!virtual_ || !(ms > 0)) return;
    // The rounding remainder goes into the next call, so tiny steps add up: two steps of 0.0004 ms
    // move 0, then 1 microsecond, leaving -0.2.
    double us = ms * 1000.0 + carry_;
    auto whole = static_cast<std::int64_t>(std::llround(us));
    carry_ = us - static_cast<double>(whole);
    micros_ += whole;
}

LocalTime localTimeOf(std::int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_wday};
}

std::optional<std::int64_t> parseLocalDateTime(std::string_view text) {
    int year, month, day, hour, minute, second = 0, used = 0;
    char sep;
    std::string s(text);
    int n =
        std::sscanf(s.c_str(), "%4d-%2d-%2d%c%2d:%2d%n", &year, &month, &day, &sep, &hour, &minute, &used);
    // sscanf does not count %n, so a full match is 6; used then tells where the optional seconds
    // begin.
    if (n < 6 || (sep != 'T' && sep != ' ')) return std::nullopt;
    if (static_cast<std::size_t>(used) < s.size()) {
        int more = 0;
        if (std::sscanf(s.c_str() + used, ":%2d%n", &second, &more) != 1 ||
            static_cast<std::size_t>(used + more) != s.size())
            return std::nullopt;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59 ||
        hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;  // let the zone's rules decide summer time
    std::time_t t = std::mktime(&tm);
    // -1 is mktime's error value but also the second before the epoch, which falls in 1969 or 1970
    // depending on the zone.
    if (t == static_cast<std::time_t>(-1) && !(year == 1969 || year == 1970)) return std::nullopt;
    // mktime normalises 31 February into March; such a date is a typo, not a time.
    if (tm.tm_mday != day || tm.tm_mon != month - 1) return std::nullopt;
    return static_cast<std::int64_t>(t);
}

std::string formatLocalTime(const LocalTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

}  // namespace engine
