// The rate prompt: the Apple version test, when each variant asks, and what each answer leaves in
// "rate" and in the phone's outbox.
#include <gtest/gtest.h>

#include <fstream>

#include "app/App.h"
#include "core/Navigation.h"
#include "model/Rating.h"
#include "tests/support/StoreFixture.h"
#include "tests/support/TestPhone.h"

namespace brioluz {
namespace {

using nlohmann::json;

TEST(AppleVersionTest, ReadsTheFirstFourCharactersAsANumber) {
    struct Case {
        std::string version;
        bool passes;
    };
    // The text is cut to four characters and then compared with 10.3: 10.30 and 10.3.1 both become
    // 10.3 and pass, while 10.2.1 becomes 10.2 and fails. The whole cut must be a plain number, so
    // 1x.5 fails, and so does inf, which many number parsers accept and which would compare above
    // 10.3.
    for (const auto& c : std::vector<Case>{{"10.3", true},
                                           {"10.3.1", true},
                                           {"10.30", true},
                                           {"17.0", true},
                                           {"11", true},
                                           {"100.", true},
                                           {"10.2", false},
                                           {"10.2.1", false},
                                           {"10", false},
                                           {"9.3.5", false},  // "9.3." is no number
                                           {"", false},
                                           {"beta", false},
                                           {"inf", false},
                                           {"1x.5", false}}) {
        EXPECT_EQ(passesAppleVersionTest(c.version), c.passes) << c.version;
    }
}

TEST(RateVersion, FallsBackWhenTheSystemGivesNone) {
    EXPECT_EQ(rateVersion("1.6.5"), "1.6.5");
    EXPECT_EQ(rateVersion(""), "1.0.0");
}

TEST(RateAsk, EachVariantAsksOnlyWhereItShould) {
    struct Case {
        std::string store, platform;
        int opened;
        bool asked;
        std::string rate, systemVersion;
        RateAsk home, viewer;
    };
    using enum RateAsk;
    // The app version below is 1.6.5, so a rate of 1.6.4 is old and 1.6.5 is current. On Google
    // only the viewer looks at this difference; the home check asks in both cases.
    for (const auto& c : std::vector<Case>{
             // First run: nowhere.
             {"google", "android", 1, false, "0", "14", Nothing, Nothing},
             {"amazon", "android", 1, false, "0", "7.3", Nothing, Nothing},
             {"apple", "ios", 1, false, "0", "17.0", Nothing, ReviewPrompt},
             // From the second opening on other stores; the viewer only on Google and while "rate" is old.
             {"google", "android", 2, false, "0", "14", RateAlert, RateAlert},
             {"google", "android", 5, false, "1.6.4", "14", RateAlert, RateAlert},
             {"google", "android", 5, false, "1.6.5", "14", RateAlert, Nothing},
             {"amazon", "android", 2, false, "0", "7.3", RateAlert, Nothing},
             {"other", "android", 2, false, "0", "14", RateAlert, Nothing},
             // Linux phones install from their distribution: no store to rate in.
             {"none", "linux", 5, false, "0", "12", Nothing, Nothing},
             // Apple: the third opening on iOS, the second elsewhere; never below 10.3.
             {"apple", "ios", 2, false, "0", "17.0", Nothing, ReviewPrompt},
             {"apple", "ios", 3, false, "0", "17.0", ReviewPrompt, ReviewPrompt},
             {"apple", "android", 2, false, "0", "14", ReviewPrompt, ReviewPrompt},
             {"apple", "ios", 3, false, "0", "10.2", Nothing, Nothing},
             // Once asked in a run, never again.
             {"google", "android", 5, true, "0", "14", Nothing, Nothing},
             {"apple", "ios", 5, true, "0", "17.0", Nothing, Nothing}}) {
        const RateCheckInput in{.targetAppStore = storeNamed(c.store),
                                .platform = platformNamed(c.platform),
                                .cantidadVecesAbierta = c.opened,
                                .isRateWindowShowed = c.asked,
                                .rate = c.rate,
                                .appVersion = "1.6.5",
                                .systemVersion = c.systemVersion};
        const std::string what =
            c.store + " " + c.platform + " opened " + std::to_string(c.opened) + " rate " + c.rate;
        EXPECT_EQ(homeRateAsk(in), c.home) << what;
        EXPECT_EQ(viewerRateAsk(in), c.viewer) << what;
    }
}

TEST(RateAsk, AVersionlessPhoneIsNotAskedAgainAfterRating) {
    // 1.0.0 is what rateVersion puts in place of an empty version, so the viewer has to apply the
    // same fallback before it compares. Against the raw empty text the rate would look old at
    // every start.
    const RateCheckInput in{
        .targetAppStore = Store::Google, .cantidadVecesAbierta = 3, .rate = "1.0.0", .appVersion = ""};
    EXPECT_EQ(viewerRateAsk(in), RateAsk::Nothing);
}

// Drives the two automatic checks and the menu action through ctx->ratingContext(). Their effects
// are read in three places: the session's rating, the open alert and the requests handed over to
// the phone.
class Rating : public testing::StoreTest {
  protected:
    void openRun(const std::string& profile, int opened,
                 const std::function<void(engine::DeviceProfile&)>& tweak = {}) {
        openPhone(profile, tweak);
        // Set after openPhone, so that these values replace whatever the session holds once the
        // phone is open. A rate of "0" means that nothing has been rated yet.
        ctx->session.rating.timesOpened = opened;
        ctx->session.rating.rate = "0";
    }
    // The value in the session, not the stored one; RatingAcrossStarts checks what gets stored.
    std::string rate() { return ctx->session.rating.rate; }
    // Clicks a button of the rate alert, which must be on top.
    void answer(const std::string& label) {
        const engine::AlertPtr alert = topAlert();
        // Without an alert this leaves only the helper, and the test goes on to its own checks.
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), "¿Te gusta nuestra app?");
        EXPECT_EQ(alert->message(), "Sería de mucha ayuda si pudieras calificar nuestra app. ¡Gracias!.");
        EXPECT_EQ(alert->buttons(), (std::vector<std::string>{"No, gracias", "¡Calificar ahora!"}));
        EXPECT_TRUE(alert->clickLabel(label));
    }
};

TEST_F(Rating, GoogleRateNowStoresTheVersionAndOpensTheRatingPopup) {
    openRun("android", 2);
    checkToShowRateWindowViewer(ctx->ratingContext());
    EXPECT_TRUE(ctx->session.rating.askedThisRun);
    answer("¡Calificar ahora!");
    EXPECT_EQ(rate(), "1.6.5");
    const auto popups = handedOver("ratingPopup");
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]["appId"], "1570936482");
    EXPECT_EQ(popups[0]["shown"], true);

    // Not again in this run, nor in a later one until the version changes.
    checkToShowRateWindowViewer(ctx->ratingContext());
    EXPECT_FALSE(topAlert());
    // Clearing the flag plays a later run. From here on only the stored 1.6.5, equal to the app
    // version, keeps the viewer from asking.
    ctx->session.rating.askedThisRun = false;
    checkToShowRateWindowViewer(ctx->ratingContext());
    EXPECT_FALSE(topAlert());

    openRun("android", 3, [](engine::DeviceProfile& d) { d.appVersion = "1.7.0"; });
    // openRun has put the rate back to "0", which would be reason enough to ask. Setting the
    // earlier version again makes the change to 1.7.0 the reason for the alert.
    ctx->session.rating.rate = "1.6.5";
    checkToShowRateWindowViewer(ctx->ratingContext());
    EXPECT_TRUE(topAlert());
}

TEST_F(Rating, NoThanksStoresNothingAndRunsTheDeclineAction) {
    openRun("android", 2);
    int declined = 0;
    // The second argument is the action for a declined alert; the count shows that it runs exactly
    // once.
    checkToShowRateWindowViewer(ctx->ratingContext(), [&declined] { ++declined; });
    answer("No, gracias");
    EXPECT_EQ(declined, 1);
    // The rate stays as it was, so only the flag of this run holds back another ask, and a later
    // run may ask again.
    EXPECT_EQ(rate(), "0");
    EXPECT_EQ(outboxSize(), 0u);
}

TEST_F(Rating, AmazonRateNowOpensTheStorePage) {
    openRun("amazon", 2);
    // The home check is the one to use here, since the viewer's check does not ask on Amazon.
    checkToShowRateWindowHome(ctx->ratingContext());
    answer("¡Calificar ahora!");
    const auto pages = handedOver("openUrl");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]["url"], "https://www.amazon.com/gp/mas/dl/android?p=com.brioluz.frases");
    // Handing over the store page is enough to count as rated, and the version is stored just as
    // after the popup on Google.
    EXPECT_EQ(rate(), "1.6.5");
    EXPECT_TRUE(handedOver("ratingPopup").empty());
}

TEST_F(Rating, ARatingPopupThatCannotShowLeavesRateAsItWas) {
    openRun("android", 2);
    phone->store().options().ratingPopupAvailable = false;
    checkToShowRateWindowHome(ctx->ratingContext());
    answer("¡Calificar ahora!");
    EXPECT_EQ(rate(), "0");
    // The menu action reaches the popup without an alert before it, and it must not record a
    // rating that could not be given either.
    rateApp(ctx->ratingContext());
    EXPECT_EQ(rate(), "0");
    EXPECT_TRUE(handedOver("ratingPopup").empty());
}

TEST_F(Rating, HomeOnAppleMarksTheRunAtOnceAndStoresTheTimeWhenThePromptIsReady) {
    openRun("iphone", 3);
    checkToShowRateWindowHome(ctx->ratingContext());
    // The home check sets the flag before the prompt is ready, so a prompt that never gets ready
    // would still use up the ask of this run. The rate waits until the prompt can be shown.
    EXPECT_TRUE(ctx->session.rating.askedThisRun);
    EXPECT_EQ(rate(), "0");
    host->advance(20);
    // On Apple the rate takes the wall clock's seconds as text, where Google and Amazon store the
    // app version.
    EXPECT_EQ(rate(), std::to_string(wall.seconds()));
    const auto steps = handedOver("reviewPrompt");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0]["step"], "init");
    EXPECT_EQ(steps[1]["step"], "show");
    EXPECT_FALSE(topAlert());
}

TEST_F(Rating, ViewerOnAppleMarksTheRunOnlyOnceThePromptIsReady) {
    openRun("iphone", 2);
    // The prompt is started but does not become ready, so the outbox gets the first step and no
    // second one.
    phone->store().options().reviewPromptGetsReady = false;
    checkToShowRateWindowViewer(ctx->ratingContext());
    host->advance(100);
    // With the flag still unset the viewer may try again in the same run, and the second check
    // below does so with success.
    EXPECT_FALSE(ctx->session.rating.askedThisRun);
    EXPECT_EQ(rate(), "0");
    EXPECT_EQ(handedOver("reviewPrompt").size(), 1u);

    phone->store().options().reviewPromptGetsReady = true;
    checkToShowRateWindowViewer(ctx->ratingContext());
    host->advance(20);
    EXPECT_TRUE(ctx->session.rating.askedThisRun);
    EXPECT_EQ(rate(), std::to_string(wall.seconds()));
}

TEST_F(Rating, BelowIos103NothingEverAsksForTheReview) {
    // Five openings would be enough on a newer system, so the system version alone stops the
    // asking here. It stops the menu action as well, which hands over nothing.
    openRun("iphone-ios10", 5);
    checkToShowRateWindowHome(ctx->ratingContext());
    checkToShowRateWindowViewer(ctx->ratingContext());
    rateApp(ctx->ratingContext());
    host->advance(100);
    EXPECT_EQ(outboxSize(), 0u);
    EXPECT_EQ(rate(), "0");
    EXPECT_FALSE(topAlert());
}

TEST_F(Rating, TheMenuActionOnAppleEndsTheAutomaticChecksOfTheRun) {
    openRun("iphone", 5);
    rateApp(ctx->ratingContext());
    host->advance(20);
    EXPECT_EQ(rate(), std::to_string(wall.seconds()));
    // At the fifth opening both checks would normally ask. That they add nothing shows that the
    // menu action has marked the run as asked.
    checkToShowRateWindowHome(ctx->ratingContext());
    checkToShowRateWindowViewer(ctx->ratingContext());
    host->advance(20);
    EXPECT_EQ(handedOver("reviewPrompt").size(), 2u);  // the menu's init and show only
}

TEST_F(Rating, TheMenuActionWorksOnAFirstRunAndAfterAnAsk) {
    struct Case {
        std::string profile, kind;
    };
    for (const auto& c : std::vector<Case>{{"android", "ratingPopup"}, {"amazon", "openUrl"}}) {
        // The first opening, the flag and a current rate each hold back an automatic check. The
        // menu action has to get through in spite of all three, and without an alert.
        openRun(c.profile, 1);
        ctx->session.rating.askedThisRun = true;
        ctx->session.rating.rate = "1.6.5";
        rateApp(ctx->ratingContext());
        EXPECT_EQ(handedOver(c.kind).size(), 1u) << c.profile;
        EXPECT_EQ(rate(), "1.6.5") << c.profile;
        EXPECT_FALSE(topAlert()) << c.profile;
    }
}

// Whole runs of the app on one phone: what the viewer's ask leaves in "rate" reaches the preference store.
class RatingAcrossStarts : public ::testing::Test {
  protected:
    void openPhone(const std::string& profile) {
        phone_ = std::make_unique<testing::TestPhone>(*engine::findDevice(profile), profile);
        ASSERT_TRUE(phone_->ready());
    }
    // One run: the splash, the home list, then the viewer on a category.
    void runToTheViewer() {
        phone_->launch();
        // Fetched after each launch, so host_ belongs to the run in progress and not to the one
        // before.
        host_ = &phone_->host();
        host_->advance(3500);
        // Confirms that the time given was enough to get past the splash; changing scene from
        // anywhere else would not play the real path of a run.
        ASSERT_EQ(phone_->scenes().currentName(), scene::home);
        phone_->scenes().gotoScene(std::string(scene::viewer), {200, {{"type", 8}, {"category", "Amor"}}});
        // Lets the viewer come up and make its check before a test looks for an alert.
        host_->advance(400);
    }
    void exitApp() { phone_->exit(); }
    // Read from the preference store and not from the session, so it shows what the next start
    // will find. It is null when no rate has been stored.
    nlohmann::json storedRate() { return phone_->stored().value("rate", nlohmann::json()); }
    engine::AlertPtr topAlert() {
        auto alerts = engine::openAlerts(host_->runtime().stage());
        return alerts.empty() ? nullptr : alerts.back();
    }

    std::unique_ptr<testing::TestPhone> phone_;
    engine::HeadlessHost* host_ = nullptr;
};

TEST_F(RatingAcrossStarts, GoogleStoresTheVersionTheUserRated) {
    openPhone("android");
    runToTheViewer();
    // The first run is also the first opening, which is too early to ask. The second run asks, and
    // in the third the viewer finds the stored 1.6.5 equal to the app version and stays quiet.
    EXPECT_FALSE(topAlert());
    exitApp();
    runToTheViewer();
    ASSERT_TRUE(topAlert());
    EXPECT_TRUE(topAlert()->clickLabel("¡Calificar ahora!"));
    exitApp();
    EXPECT_EQ(storedRate(), "1.6.5");
    runToTheViewer();
    EXPECT_FALSE(topAlert());
}

TEST_F(RatingAcrossStarts, AppleStoresTheTimeOfTheReviewPrompt) {
    openPhone("iphone");
    runToTheViewer();
    exitApp();
    EXPECT_EQ(storedRate(), "0");
    runToTheViewer();
    const auto askedAround = static_cast<double>(phone_->wall().seconds());
    exitApp();
    const nlohmann::json stored = storedRate();
    // The time is stored as text. The assertion ends the test here for any other type, on which
    // get<std::string>() below would throw.
    ASSERT_TRUE(stored.is_string());
    // The clock was read a little after the prompt got ready, so the two may differ by up to a
    // second.
    EXPECT_NEAR(std::stod(stored.get<std::string>()), askedAround, 1);
}

}  // namespace
}  // namespace brioluz
