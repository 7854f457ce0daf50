#pragma once
// The arithmetic of the daily reminders: the cadences and how far ahead each is kept scheduled, the
// offset of a top-up's first reminder, the stored time of day and its shown form, the first delay after a
// save, and the statement that picks a reminder's quote.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brioluz {

inline constexpr int kFrequencyCount = 9;
// The cadences the settings screen offers, in its order; labels and seconds go together by position.
inline constexpr std::array<std::string_view, kFrequencyCount> frequencyItemTexts = {
    "30 min", "1 h", "2 h", "3 h", "4 h", "5 h", "6 h", "12 h (dos veces al día)", "24 h (una vez al día)"};
inline constexpr std::array<double, kFrequencyCount> frequencyValues = {1800,  3600,  7200,  10800, 14400,
                                                                        18000, 21600, 43200, 86400};

// Seconds ahead a top-up keeps scheduled for a cadence; nothing for a cadence that is none of the nine.
std::optional<double> reminderHorizon(double frequency);

// The n-th slot after `anchor` in a cadence. The daily and twice-daily cadences keep the local time of
// day of the anchor across a change to or from summer time (a day of 23 or 25 hours), or the chosen
// `minuteOfDay` (minutes after midnight) nearest it, so that an anchor moved by an hour off the chosen
// time goes back to it on the next slot; the shorter ones run on fixed intervals.
std::int64_t reminderSlot(std::int64_t anchor, int n, double frequency,
                          std::optional<int> minuteOfDay = std::nullopt);

// Where a top-up's reminders start: slot `first` after `anchor`.
struct FirstReminder {
    std::int64_t anchor = 0;
    int first = 0;
};
// The first reminder a top-up hands over: the delay the settings screen asks for; one period after the
// reference time when nothing is scheduled; the first slot of the old cadence not before the reference time
// when every scheduled reminder lies in the past; else one period after the latest one.
FirstReminder firstReminder(std::optional<double> firstDelay, double notifTime, double reference,
                            double frequency, std::optional<int> minuteOfDay = std::nullopt);

// A top-up starts only when nothing is scheduled or no more than half of the horizon remains.
bool topUpNeeded(double notifTime, double reference, double horizon);
// A tick hands over one more reminder while the latest one lies within the horizon.
bool withinHorizon(double notifTime, double reference, double horizon);

// A time of day on the 12-hour clock; hour 0 stands for 12 in an AM time.
struct ReminderTime {
    int hour = 12;
    int minute = 0;
    bool pm = false;
    bool operator==(const ReminderTime&) const = default;
};

// The stored form: hour, minute and AM/PM joined by "-", no leading zeros ("7-5-PM").
std::string scheduleText(const ReminderTime& t);
// The stored form read back, an AM hour of 12 as 0; nothing for a text not in that form.
std::optional<ReminderTime> parseSchedule(std::string_view text);
// The 12-hour form of a 24-hour time of day (13:05 is 1:05 PM, 0:30 is 0:30 AM).
ReminderTime reminderTimeOf(int hour24, int minute);
// The shown form: two-digit hour (0 as 12), two-digit minute and AM/PM ("07:05 PM").
std::string timeText(const ReminderTime& t);
// The hour on the 24-hour clock: 12 AM is 0, 12 PM is 12.
int hour24Of(const ReminderTime& t);
// The chosen time of day of the stored form, in minutes after midnight; nothing for no or a broken one.
std::optional<int> minuteOfDayOf(const std::optional<std::string>& notifSchedule);
// Seconds from `now` to the next time the chosen time of day comes round on the local clock, the seconds
// of the current minute kept: a whole day when it is the current minute.
long long firstDelayFor(const ReminderTime& chosen, std::int64_t now);

// The statement that picks a reminder's quote (columns id and phrase) from the sources of notifCateg.
struct ReminderQuery {
    std::string sql;
    bool byRandomId = false;  // the one parameter ?1 is a random id from 1 to the count of quotes
};
// Nothing when no item names a source.
std::optional<ReminderQuery> reminderQuery(const std::vector<std::string>& items);

// "0,3,17" for the list 0, 3, 17; "-1" when there is no list (the stored form of notifCateg).
std::string joinCategories(const std::optional<std::vector<std::string>>& categories);

}  // namespace brioluz
