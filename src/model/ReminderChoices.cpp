/*
 * Translates the source rows of the reminder settings to and from their stored items, and works
 * out the opening time. A selection holds one flag per row; fromItems and toggle keep row 0 set
 * exactly when every other row is, which lets items and summary answer from that flag alone.
 */
#include "model/ReminderChoices.h"

#include <algorithm>

#include "content/Catalogue.h"

namespace brioluz {

namespace {
constexpr int kFirstCategoryEntry = 4;  // "Acción" in the home list's entries
}

std::string_view sourceRowLabel(int row) {
    if (row == kAllRow) return "Todas";
    if (row == kFavouritesRow) return "Favoritas";
    // Row 2 reads entry 4 and row 37 reads entry 39. The row is not checked here, so callers must
    // stay within 0 to 37.
    return catalogue::categories[kFirstCategoryEntry + row - 2];
}

std::string sourceRowItem(int row) {
    if (row == kAllRow) return "-1";
    if (row == kFavouritesRow) return "0";
    const std::optional<std::string_view> key = catalogue::keyForLabel(sourceRowLabel(row));
    const std::optional<int> code = key ? catalogue::reminderCodeForKey(*key) : std::nullopt;
    return code ? std::to_string(*code) : std::string();
}

SourceSelection SourceSelection::fromItems(const std::optional<std::vector<std::string>>& notifCateg) {
    SourceSelection s;
    // No stored list means every source, but a stored empty list selects nothing.
    const std::vector<std::string> items = notifCateg.value_or(std::vector<std::string>{"-1"});
    if (items.size() == 1 && items[0] == "-1") {
        s.rows_.fill(true);
        return s;
    }
    // Items that match no row are dropped, including a "-1" that stands beside others.
    for (int row = kFavouritesRow; row < kSourceRowCount; ++row) {
        s.rows_[row] = std::find(items.begin(), items.end(), sourceRowItem(row)) != items.end();
    }
    // A stored list naming every source is "Todas" on the screen.
    s.rows_[kAllRow] = std::all_of(s.rows_.begin() + 1, s.rows_.end(), [](bool b) { return b; });
    return s;
}

// Row 0 is counted too, so a full selection gives 38.
int SourceSelection::count() const {
    return static_cast<int>(std::count(rows_.begin(), rows_.end(), true));
}

void SourceSelection::toggle(int row) {
    if (row < 0 || row >= kSourceRowCount) return;
    if (row == kAllRow) {
        // From a partial selection row 0 is false, so the tap selects everything. The new value is
        // computed before the fill overwrites row 0.
        rows_.fill(!rows_[kAllRow]);
        return;
    }
    rows_[row] = !rows_[row];
    if (!rows_[row]) {
        rows_[kAllRow] = false;
    } else {
        rows_[kAllRow] = std::all_of(rows_.begin() + 1, rows_.end(), [](bool b) { return b; });
    }
}

std::vector<std::string> SourceSelection::items() const {
    if (rows_[kAllRow]) return {"-1"};
    std::vector<std::string> items;
    for (int row = kFavouritesRow; row < kSourceRowCount; ++row) {
        if (rows_[row]) items.push_back(sourceRowItem(row));
    }
    return items;
}

std::string SourceSelection::summary() const {
    if (rows_[kAllRow]) return "Todas";
    std::string text;
    int shown = 0, rest = 0;
    for (int row = kFavouritesRow; row < kSourceRowCount; ++row) {
        if (!rows_[row]) continue;
        // After three labels the rest are only counted: five selected rows end in " y 2 más."
        if (shown == 3) {
            ++rest;
            continue;
        }
        if (shown > 0) text += ", ";
        text += sourceRowLabel(row);
        ++shown;
    }
    if (rest > 0) text += " y " + std::to_string(rest) + " más.";
    return text;
}

ReminderTime initialReminderTime(const std::optional<std::string>& notifSchedule, int notifTimeHour,
                                 int notifTimeMinute) {
    if (notifSchedule) {
        // A text that does not parse, such as "13-5-PM", is treated like a missing one and the
        // 24-hour values decide.
        if (const std::optional<ReminderTime> saved = parseSchedule(*notifSchedule)) return *saved;
    }
    return reminderTimeOf(notifTimeHour, notifTimeMinute);
}

}  // namespace brioluz
