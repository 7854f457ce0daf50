#pragma once
// The fixed catalogue of quote categories: display labels, column keys of `tabla`, reminder codes and the
// shipped counts. Plain data; the order of every list is part of the contract (lookups count positions).
#include <array>
#include <optional>
#include <string_view>

namespace catalogue {

inline constexpr int cantQuotes = 6524;
inline constexpr int categoryCount = 36;

// First cantQuotes, then the count of each category in label order.
extern const std::array<int, categoryCount + 1> countQuoteTable;
// Column keys in label order; three keep their accents.
extern const std::array<std::string_view, categoryCount> categoriesDB;
// Home-list entries: reserved, "Buscar", "Favoritas", "Brioluz-Todas las frases", then the 36 labels.
extern const std::array<std::string_view, categoryCount + 4> categories;
// The same keys in reminder-code order: code n is entry n (1-based).
extern const std::array<std::string_view, categoryCount> ordenInsercionDB;

// The column key of a category label; nothing for a label that is no category.
std::optional<std::string_view> keyForLabel(std::string_view label);

// The count shown beside the home-list entry at 1-based `position` (4 = all quotes); nothing before 4.
std::optional<int> countForEntry(int position);

// What the home list shows for an entry: the five labels with a text of their own get it, others are
// returned as they are.
std::string_view shownText(std::string_view entry);

// The reminder code (1 to 36) of a column key.
std::optional<int> reminderCodeForKey(std::string_view key);

// The column a reminder code reads: 0 is `favourites`, 1 to 36 a category key; -1 (all quotes) has none.
std::optional<std::string_view> columnForReminderCode(int code);

}  // namespace catalogue
