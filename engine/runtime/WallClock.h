#pragma once
// The wall clock: whole seconds since the epoch and the local time of day (time zone from TZ).
// Real in the window (optionally shifted to start at a chosen moment); virtual headless, where it moves only
// when the host moves it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LocalTime {
    int year = 1970, month = 1, day = 1;  // month 1 to 12
    int hour = 0, minute = 0, second = 0;
    int weekday = 4;  // 0 is Sunday
    bool operator==(const LocalTime&) const = default;
};

class WallClock {
  public:
    // A clock that stands at `seconds` and moves only through advance().
    static WallClock virtualAt(std::int64_t seconds);
    // The system's clock; with `start`, shifted so that it reads `start` now and runs on from there.
    static WallClock real(std::optional<std::int64_t> start = std::nullopt);

    bool isVirtual() const { return virtual_; }
    std::int64_t seconds() const;
    double milliseconds() const;
    LocalTime local() const;
    // Moves a virtual clock forward (a real clock ignores it).
    void advance(double ms);

  private:
    bool virtual_ = true;
    std::int64_t micros_ = 0;  // virtual: the time; real: the shift added to the system clock
    double carry_ = 0;         // sub-microsecond rest of advance()
};

// The local time of an epoch second, in the time zone of TZ.
LocalTime localTimeOf(std::int64_t seconds);
// "2026-01-15T09:00" or "2026-01-15T09:00:30" (a space may stand for the T), read as local time.
std::optional<std::int64_t> parseLocalDateTime(std::string_view text);
// "2026-01-15T09:00:30".
std::string formatLocalTime(const LocalTime& t);

}  // namespace engine
