#pragma once
// What the reminder settings screen lets the user choose, without the screen: the 38 source rows
// ("Todas", "Favoritas", the 36 categories) with their selection rules and summary, and the time of day
// the screen opens on.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ReminderSchedule.h"

namespace brioluz {

inline constexpr int kSourceRowCount = 38;
inline constexpr int kAllRow = 0;
inline constexpr int kFavouritesRow = 1;

// The label of a source row (0-based), in the screen's order.
std::string_view sourceRowLabel(int row);
// The item a row writes to notifCateg: "-1", "0" or a category's reminder code.
std::string sourceRowItem(int row);

class SourceSelection {
  public:
    // The rows the stored sources stand for: every row for "-1" (or none stored).
    static SourceSelection fromItems(const std::optional<std::vector<std::string>>& notifCateg);

    bool selected(int row) const { return rows_[row]; }
    int count() const;
    // A tap on a row. "Todas" selects or clears every row, and stays selected exactly when every
    // other row is.
    void toggle(int row);

    // The sources to store: "-1" alone when "Todas" is selected, else the items of the selected rows.
    std::vector<std::string> items() const;
    // "Todas"; else up to three labels joined by ", " and " y N más." for the rest; empty for none.
    std::string summary() const;

  private:
    std::array<bool, kSourceRowCount> rows_{};
};

// The time the screen opens on: the saved time of day, else the local time of day of the latest
// scheduled reminder.
ReminderTime initialReminderTime(const std::optional<std::string>& notifSchedule, int notifTimeHour,
                                 int notifTimeMinute);

}  // namespace brioluz
