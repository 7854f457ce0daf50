#pragma once
// The run state of the app: the quote data, the stored settings as the run holds them, the reminder
// top-up and what the screens leave for each other. One object, owned by the app's context and handed to
// the screens by reference.

#include <string>

#include "engine/runtime/Timers.h"
#include "engine/services/Files.h"
#include "model/OwnQuotes.h"
#include "model/QuoteDatabase.h"
#include "model/Rating.h"
#include "model/Reminders.h"

namespace brioluz {

struct Session {
    explicit Session(engine::Files& files) : quotes(files), ownQuotes(files) {}

    QuoteDatabase quotes;
    OwnQuotes ownQuotes;

    // Stored settings ("notif*" keys), written at once whenever a reminder is handed to the phone.
    ReminderSettings reminders;
    // The running reminder top-up; empty while none runs.
    engine::TimerHandle reminderTopUp;

    // The rate marker, the open count and whether this run has asked for a rating yet.
    RatingState rating;
    // 1 once the user has followed the maker's page from the viewer (stored as "isLike").
    int likedMakerPage = 0;
    // Starts since the last prompt start (stored as "contadorDeInterstitials"); 0 on a prompt start.
    int startsSincePrompt = 1;
    // This start is a prompt start whose one chance at the rate prompt is not used up yet (run-only).
    bool promptStartPending = false;

    // Set by a tapped reminder; the next screen to ask for a rating takes the moment instead.
    bool openedFromReminder = false;
    // The viewer has been built in this run.
    bool viewerVisited = false;

    // Set once the status bar shows; every navigation bar then leaves room for it.
    bool includeStatusBar = false;
    // The viewer and the editor work on the user's own quotes ("MIS FRASES") rather than the collection.
    bool viewingOwnQuotes = false;
    // Font size of the quote text, fixed at the start of the run.
    int quoteSize = 0;

    // True once per prompt start: the start's one chance at the rate prompt, used up by asking.
    bool takePromptStart();
    // After a tapped reminder the start skipped the rate prompt; the first screen to ask afterwards
    // takes the prompt start, if this start is one.
    bool takeRateMomentAfterReminder();
};

}  // namespace brioluz
