#pragma once
// The shared module every scene reads: the quote data, the reminder settings and the flags scenes
// leave for each other.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Timers.h"
#include "engine/services/Files.h"
#include "model/OwnQuotes.h"
#include "model/QuoteDatabase.h"

namespace brioluz {

struct ReminderSettings {
    double notifFrequency = 86400;
    double notifTime = 0;
    int notifStatus = 1;
    std::optional<std::vector<std::string>> notifCateg;  // absent: all quotes
    std::optional<std::string> notifSchedule;
};

struct MyModules {
    explicit MyModules(engine::Files& files) : quotes(files), myQuotes(files) {}

    QuoteDatabase quotes;  // pathDB, db, versionDB
    OwnQuotes myQuotes;
    ReminderSettings reminders;
    engine::TimerHandle myNotificationTimer;

    // Set once the status bar shows; every navigation bar then leaves room for it.
    bool includeStatusBar = false;
    bool isMyOwnQuotes = false;

    // Font size of the quote text, fixed when the module loads.
    int quoteSize = 0;
};

}  // namespace brioluz
