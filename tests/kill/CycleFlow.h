#pragma once
// The flow one run of the app plays: it starts the app, checks that the whole collection shows, and changes
// the user's data as a person would. Each change is marked at the step where the app has shown it as done.

#include <map>
#include <random>
#include <string>
#include <vector>

namespace killtest {

enum class Change { Favourite, OwnQuote, Theme, Reminders };

// What the step at a line of the flow stands for.
struct Mark {
    enum class Kind {
        AllQuotesShown,  // the start showed the whole collection
        Started,         // the change is under way: it may or may not have been saved
        Shown,           // the app showed the change as done
    };
    Kind kind = Kind::Started;
    Change change = Change::Favourite;
    int favouriteId = 0;   // Favourite: the quote's id
    std::string ownQuote;  // OwnQuote: the stored entry, "text|author"
    int theme = 0;         // Theme: 1 to 7
    int frequency = 0;     // Reminders: seconds between two reminders

    static Mark of(Kind kind, Change change = Change::Favourite) {
        Mark m;
        m.kind = kind;
        m.change = change;
        return m;
    }
};

struct CycleFlow {
    std::string yaml;
    std::map<int, Mark> marks;  // by line
    int steps = 0;
};

// A flow of a few random changes. `serial` makes own quotes unique across the whole test.
CycleFlow makeCycleFlow(std::mt19937_64& random, int serial);

// The reminder frequencies the flows choose, with their labels on the settings screen; all at least 6 h
// apart, so two pending reminders less than an hour apart are the same time handed over twice.
struct Frequency {
    int seconds;
    const char* label;
};
const std::vector<Frequency>& frequencies();

}  // namespace killtest
