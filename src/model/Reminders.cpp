#include "model/Reminders.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "content/Catalogue.h"
#include "model/ReminderSchedule.h"
#include "model/ViewerRequest.h"

namespace brioluz {

namespace {
constexpr double kTickMs = 3000;
constexpr int kPickAttempts = 4;

// What one top-up keeps between its ticks; the reference time stays fixed for the whole top-up.
struct TopUp {
    double reference = 0;
    double frequency = 0;
    double horizon = 0;
    FirstReminder slots;  // the next reminder to hand over is slot `slots.first` after `slots.anchor`
    std::optional<int> minuteOfDay;  // the time of day last chosen, which the daily cadences keep
};

// Whether a reminder for the slot `due` is already with the phone (a minute either way).
bool alreadyPending(const engine::Notifications& notifications, std::int64_t due) {
    for (const engine::ScheduledNotification& n : notifications.pending()) {
        if (n.dueAt > due - 60 && n.dueAt < due + 60) return true;
    }
    return false;
}

// Hands over one reminder while the batch is short of the horizon; false when the top-up is over.
bool tick(const ReminderContext& ctx, TopUp& t) {
    ReminderSettings& r = ctx.settings;
    if (!ctx.notifications || !withinHorizon(r.notifTime, t.reference, t.horizon)) return false;
    // The service counts a delay from the moment it is handed over, and a top-up paused in the
    // background resumes later than its reference time: each reminder is handed over as the time left
    // until its slot, and slots that passed meanwhile are skipped.
    const std::int64_t now = ctx.runtime.wallClock().seconds();
    const int unpaused = t.slots.first;
    while (reminderSlot(t.slots.anchor, t.slots.first, t.frequency, t.minuteOfDay) < now)
        ++t.slots.first;
    // A pause that left no more than half of the batch ahead (or none at all, when it outlasted the
    // horizon) would end the top-up with the phone short of reminders: the batch is then measured from
    // now, as the top-up of a fresh start would measure it.
    if (t.slots.first != unpaused &&
        topUpNeeded(t.reference + t.horizon, static_cast<double>(now), t.horizon))
        t.reference = static_cast<double>(now);
    const std::int64_t due = reminderSlot(t.slots.anchor, t.slots.first, t.frequency, t.minuteOfDay);
    const std::optional<ReminderQuote> quote = pickReminderQuote(ctx);
    if (!quote) return true;  // the next tick draws again
    if (alreadyPending(*ctx.notifications, due)) {
        // Handed over by a run that stopped before it could store notifTime: count it, do not repeat it.
        r.notifTime = static_cast<double>(due);
        ++t.slots.first;
        storeReminders(ctx);
        return true;
    }
    const long long seconds = due - now;
    if (!ctx.notifications->schedule(seconds, quote->phrase, reminderCustomData(quote->id))) {
        // Recording a refused reminder as scheduled would leave a gap in the batch; stop and let the
        // next start try again.
        std::fprintf(stderr, "manageNotification: the reminder due in %lld s was refused\n", seconds);
        return false;
    }
    r.notifTime = static_cast<double>(due);
    ++t.slots.first;
    storeReminders(ctx);
    return true;
}
}  // namespace

std::vector<engine::Preference> reminderPreferences(const ReminderSettings& r) {
    std::vector<engine::Preference> values{
        {"notifFrecuency", r.notifFrequency},
        {"notifTime", r.notifTime},
        {"notifStatus", static_cast<double>(r.notifStatus)},
        {"notifCateg", joinCategories(r.notifCateg)},
    };
    if (r.notifSchedule) values.push_back({"notifSchedule", *r.notifSchedule});
    return values;
}

void storeReminders(const ReminderContext& ctx) {
    engine::PreferenceStore* prefs = ctx.runtime.services().preferences;
    if (prefs && !prefs->write(kSettingsCategory, reminderPreferences(ctx.settings))) {
        std::fprintf(stderr, "storeReminders: the preference store refused the write\n");
    }
}

bool lacksNotificationPermission(const ReminderContext& ctx) {
    if (ctx.platform != Platform::Android) return false;
    const engine::Services& services = ctx.runtime.services();
    const std::optional<int> api = services.system ? services.system->androidApiLevel() : std::nullopt;
    if (!api || *api < 33) return false;
    return !services.permissions || !services.permissions->isGranted(engine::kPostNotifications);
}

void stopTopUp(const ReminderContext& ctx) {
    engine::TimerHandle& timer = ctx.topUpTimer;
    if (timer) ctx.runtime.timers().cancel(timer);
    timer = {};
}

void manageNotification(const ReminderContext& ctx, std::optional<double> firstDelay,
                        std::optional<double> referenceTime) {
    const ReminderSettings& r = ctx.settings;
    const double reference =
        referenceTime ? *referenceTime : static_cast<double>(ctx.runtime.wallClock().seconds());
    if (lacksNotificationPermission(ctx) || r.notifStatus == 0 || ctx.topUpTimer) return;
    const std::optional<double> horizon = reminderHorizon(r.notifFrequency);
    if (!horizon) {
        std::fprintf(stderr, "manageNotification: %g s is no reminder frequency; nothing scheduled\n",
                     r.notifFrequency);
        return;
    }
    const std::optional<std::vector<std::string>>& sources = r.notifCateg;
    if (!reminderQuery(sources.value_or(std::vector<std::string>{"-1"}))) {
        // Every tick would find no quote; say so once rather than every 3 seconds.
        std::fprintf(stderr,
                     "manageNotification: the reminder sources name no category; nothing scheduled\n");
        return;
    }
    auto topUp = std::make_shared<TopUp>();
    topUp->reference = reference;
    topUp->frequency = r.notifFrequency;
    topUp->horizon = *horizon;
    topUp->minuteOfDay = minuteOfDayOf(r.notifSchedule);
    topUp->slots = firstReminder(firstDelay, r.notifTime, reference, r.notifFrequency, topUp->minuteOfDay);
    if (!ctx.notifications || !topUpNeeded(r.notifTime, reference, *horizon)) return;

    if (!tick(ctx, *topUp)) return;
    ctx.topUpTimer = ctx.runtime.timers().start(
        kTickMs,
        [ctx, topUp] {
            if (!tick(ctx, *topUp)) stopTopUp(ctx);
        },
        engine::Timers::forever);
}

std::optional<ReminderQuote> pickReminderQuote(const ReminderContext& ctx) {
    QuoteDatabase& quotes = ctx.quotes;
    if (!quotes.openDB()) return std::nullopt;
    const std::vector<std::string> items = ctx.settings.notifCateg.value_or(std::vector<std::string>{"-1"});
    const std::optional<ReminderQuery> query = reminderQuery(items);
    if (!query) {
        std::fprintf(stderr, "pickReminderQuote: the reminder sources name no category\n");
        return std::nullopt;
    }
    for (int attempt = 0; attempt < kPickAttempts; ++attempt) {
        std::optional<ReminderQuote> found;
        const auto onRow = [&found](const engine::SqlRow& row) {
            std::optional<std::string> id = row.text("id");
            std::optional<std::string> phrase = row.text("phrase");
            if (id && phrase && !found) found = ReminderQuote{std::move(*id), std::move(*phrase)};
        };
        const engine::SqlStatus status =
            query->byRandomId
                ? quotes.db().run(query->sql, onRow, ctx.runtime.random().upTo(catalogue::cantQuotes))
                : quotes.db().run(query->sql, onRow);
        if (!status) {
            std::fprintf(stderr, "pickReminderQuote: %s\n", status.message.c_str());
            return std::nullopt;
        }
        if (found) return found;
    }
    return std::nullopt;
}

nlohmann::json reminderCustomData(std::string_view id) {
    // The database writes an integer key as its decimal text, which the payload keeps as text.
    const std::optional<ViewerRequest> request = fromPayload({{"id", std::string(id)}});
    return toPayload(collectionRequest(request ? request->quoteId : std::nullopt), PayloadForm::Reminder);
}

}  // namespace brioluz
