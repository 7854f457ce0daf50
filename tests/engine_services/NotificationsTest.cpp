/*
 * Drives the simulated notification service with a clock held by the test, so nothing waits for
 * real time. A notification moves from the pending list to the app's handler when the app is
 * active, or to the shade when it is suspended or closed; a tap then takes it out of the shade.
 * State is kept in a JSON file, and building a second service on that file stands for the next run
 * of the app. Tests pass the delivery time to deliverDue themselves, while schedule counts from
 * the fixture's now.
 */
#include "engine/sim/services/SimNotifications.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

using namespace engine;
using nlohmann::json;

namespace {

// The id is stored as a string, so tests compare it with "42" and not 42.
json reminder(int id) {
    return {{"kind", "daily"}, {"id", std::to_string(id)}, {"from", "home"}};
}

struct SimShade : ::testing::Test {
    TempFolder dir;
    long long now = 1768467600;  // 2026-01-15 09:00 UTC
    std::vector<NotificationEvent> received;
    // Each call reads the same file, so a second call sees what the first service saved. The
    // handler and the clock refer to the fixture's own members.
    std::unique_ptr<SimNotifications> make() {
        auto n = std::make_unique<SimNotifications>(dir / "notifications.json", [this] { return now; });
        n->setHandler([this](const NotificationEvent& e) { received.push_back(e); });
        return n;
    }
    // Must stay below dir and now: members are initialised in order of declaration, and make()
    // uses both.
    std::unique_ptr<SimNotifications> service = make();
};

}  // namespace

TEST_F(SimShade, ComeDueInOrder) {
    auto a = service->schedule(300, "later", reminder(1));
    auto b = service->schedule(60, "sooner", reminder(2));
    auto c = service->schedule(300, "later too", reminder(3));
    // schedule returns an optional id, which is empty on refusal, so this guards the dereferences
    // that follow.
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(*a, *b);
    auto pending = service->pending();
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_EQ(pending[0].body, "sooner");
    EXPECT_EQ(pending[0].dueAt, now + 60);
    EXPECT_EQ(pending[1].body, "later") << "equal times keep their scheduling order";

    // The due time is inclusive: nothing at 59 seconds, one at exactly 60. A late call then
    // delivers the two remaining ones together, still in order.
    EXPECT_EQ(service->deliverDue(now + 59, AppRunState::Active), 0);
    EXPECT_EQ(service->deliverDue(now + 60, AppRunState::Active), 1);
    EXPECT_EQ(service->deliverDue(now + 10000, AppRunState::Active), 2);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].body, "sooner");
    EXPECT_EQ(received[1].body, "later");
    EXPECT_EQ(received[2].body, "later too");
    for (const auto& e : received)
        EXPECT_EQ(e.applicationState, "active");
    EXPECT_EQ(received[0].custom, reminder(2));
    EXPECT_TRUE(service->pending().empty());
    EXPECT_TRUE(service->shade().empty())
        << "a notification the app got in the foreground is not in the shade";
}

TEST_F(SimShade, InTheBackgroundTheyGoToTheShade) {
    service->schedule(10, "first", reminder(1));
    service->schedule(20, "second", reminder(2));
    // At 15 seconds the first (10) is due and the second (20) is not, so the two are delivered by
    // separate calls.
    EXPECT_EQ(service->deliverDue(now + 15, AppRunState::Suspended), 1);
    EXPECT_EQ(service->deliverDue(now + 25, AppRunState::Closed), 1);
    EXPECT_TRUE(received.empty());
    ASSERT_EQ(service->shade().size(), 2u);
    EXPECT_EQ(service->shade()[0].body, "second") << "newest on top";
    // Taking the arrivals empties that list but leaves the shade alone, so a second call finds
    // none.
    EXPECT_EQ(service->takeArrivals().size(), 2u);
    EXPECT_TRUE(service->takeArrivals().empty());
}

TEST_F(SimShade, TapsResumeOrColdStart) {
    service->schedule(1, "Amar es vivir", reminder(42));
    service->schedule(2, "Otra", reminder(7));
    // Both are due by now + 5. The later one lies on top, so "Otra" has index 0 and "Amar es
    // vivir" index 1.
    service->deliverDue(now + 5, AppRunState::Closed);

    ShadeTap cold = service->tapShade(1, AppRunState::Closed);  // the older one: "Amar es vivir"
    EXPECT_EQ(cold.action, ShadeTap::Action::ColdStart);
    EXPECT_EQ(cold.event.applicationState, "inactive");
    EXPECT_EQ(cold.event.body, "Amar es vivir");
    EXPECT_EQ(cold.event.custom["id"], "42");
    EXPECT_EQ(cold.event.custom["kind"], "daily");
    EXPECT_TRUE(received.empty()) << "the host starts the app with it; nothing is dispatched yet";
    auto launch = NotificationEvent::fromJson(cold.event.toJson());
    ASSERT_TRUE(launch);
    EXPECT_EQ(launch->custom, reminder(42)) << "survives the trip through launch arguments";
    EXPECT_EQ(launch->applicationState, "inactive");

    // The first tap removed its entry, which leaves "Otra" as the sole one, at index 0.
    ShadeTap warm = service->tapShade(0, AppRunState::Suspended);
    EXPECT_EQ(warm.action, ShadeTap::Action::ResumeThenDispatch);
    // tapShade just returns the event; the test plays the host here and passes it to the handler,
    // as a host would after resuming the app.
    service->dispatch(warm.event);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].applicationState, "inactive");
    EXPECT_EQ(received[0].custom["id"], "7");

    EXPECT_TRUE(service->shade().empty());
    // Tapping an empty shade is allowed and yields None.
    EXPECT_EQ(service->tapShade(0, AppRunState::Active).action, ShadeTap::Action::None);
}

TEST_F(SimShade, StateOutlivesTheAppRun) {
    service->schedule(100, "pending one", reminder(1));
    service->schedule(5, "delivered one", reminder(2));
    service->deliverDue(now + 10, AppRunState::Closed);
    // Ends the first run before the next service opens the same file.
    service.reset();

    auto next = make();
    ASSERT_EQ(next->pending().size(), 1u);
    EXPECT_EQ(next->pending()[0].body, "pending one");
    EXPECT_EQ(next->pending()[0].custom, reminder(1));
    ASSERT_EQ(next->shade().size(), 1u);
    EXPECT_EQ(next->shade()[0].body, "delivered one");
    auto id = next->schedule(1, "new", reminder(3));
    // Ids 1 and 2 went to the earlier run, so 3 follows, although 2 is no longer pending.
    EXPECT_EQ(*id, 3) << "ids are not reused";
}

TEST_F(SimShade, CancelAllEmptiesThePendingList) {
    for (int i = 1; i <= 31; ++i)
        service->schedule(86400LL * i, "q", reminder(i));
    EXPECT_EQ(service->pending().size(), 31u);
    service->cancelAll();
    EXPECT_TRUE(service->pending().empty());
    // Day 40 lies past the last due time, day 31, so anything that survived the cancel would be
    // delivered here.
    EXPECT_EQ(service->deliverDue(now + 86400LL * 40, AppRunState::Closed), 0);
    // A new service reads the file, which shows that the cancellation was saved too.
    EXPECT_TRUE(make()->pending().empty());
}

TEST_F(SimShade, RefusesCustomDataThatIsNotAnObject) {
    EXPECT_FALSE(service->schedule(1, "x", json::array()));
    EXPECT_FALSE(service->schedule(1, "x", "text"));
    EXPECT_TRUE(service->pending().empty());
}

TEST_F(SimShade, AHandlerMaySchedule) {
    // Replaces the recording handler with one that schedules again on each delivery, due at once
    // because the delay is 0 and now stands still.
    service->setHandler(
        [this](const NotificationEvent&) { service->schedule(0, "from the handler", reminder(9)); });
    service->schedule(1, "first", reminder(1));
    // The new entry is already due but has to wait for the next call. If deliverDue also took
    // entries added while it runs, this handler would keep it going forever.
    EXPECT_EQ(service->deliverDue(now + 1, AppRunState::Active), 1);
    ASSERT_EQ(service->pending().size(), 1u);
    EXPECT_EQ(service->deliverDue(now + 1, AppRunState::Active), 1);
}

TEST_F(SimShade, WithoutPermissionNothingReachesTheShade) {
    bool allowed = false;
    // The permission is asked for through a callback at delivery time, so changing allowed takes
    // effect without a new service. It has its own file, apart from the fixture's service.
    SimNotifications guarded(
        dir / "guarded.json", [this] { return now; }, [&] { return allowed; });
    guarded.schedule(1, "blocked", reminder(1));
    guarded.schedule(2, "allowed", reminder(2));
    guarded.deliverDue(now + 1, AppRunState::Suspended);
    allowed = true;
    guarded.deliverDue(now + 2, AppRunState::Suspended);
    // The blocked one was due while permission was missing and does not turn up once it is
    // granted: it is dropped, not postponed.
    ASSERT_EQ(guarded.shade().size(), 1u);
    EXPECT_EQ(guarded.shade()[0].body, "allowed");
}
