/*
 * Plays scripted flows against the small app from TestScene and checks the outcome, the failing
 * line, the message and the report. The fixture gives each test a clean phone home, a fixed wall
 * clock and the app's install and typing hooks. A test then parses a flow from a data file or
 * inline text, plays it with those settings and reads the FlowOutcome. Flows within one test share
 * the home, so what one leaves on the phone can reach the next. Expected times and positions come
 * from the layout and timers in TestScene, and must change along with them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "TestScene.h"
#include "engine/runtime/WallClock.h"
#include "engine/sim/flow/FlowRunner.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const std::string kData = TEST_DATA_DIR;

// A phone home and an output folder of this process, emptied for each test.
struct FlowFixture : ::testing::Test {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("flow-runner-test-" + std::to_string(getpid()));
    FlowSettings settings;

    void SetUp() override {
        // A run that was cut short never reached TearDown, so leftovers are cleared here too.
        fs::remove_all(root);
        fs::create_directories(root / "home");
        settings.home = (root / "home").string();
        settings.out = (root / "out").string();
        // A fixed start makes flows that depend on the wall clock give the same result on any day.
        settings.clock = parseLocalDateTime("2026-01-15T09:00").value();
        settings.install = flowtest::installTestApp;
        settings.typing = flowtest::testAppTyping();
    }
    void TearDown() override { fs::remove_all(root); }

    FlowOutcome playFile(const std::string& name) {
        FlowParse parsed = readFlowFile(kData + "/" + name);
        // EXPECT rather than ASSERT, since ASSERT can only be used in a function that returns
        // void. The early return below keeps a failed parse from being dereferenced.
        EXPECT_TRUE(parsed.flow) << parsed.error.file << ":" << parsed.error.line << " "
                                 << parsed.error.message;
        if (!parsed.flow) return {};
        return playFlow(*parsed.flow, settings);
    }

    FlowOutcome playText(const std::string& text) {
        // The path only tells the parser where the text belongs. A relative runFlow is looked up
        // from the data folder.
        FlowParse parsed = parseFlowText(text, kData + "/inline.yaml");
        EXPECT_TRUE(parsed.flow) << parsed.error.line << " " << parsed.error.message;
        if (!parsed.flow) return {};
        return playFlow(*parsed.flow, settings);
    }
};

// Gives file:line, the step and the reason as one text for a failed expectation.
std::string why(const FlowOutcome& o) {
    return o.file + ":" + std::to_string(o.line) + " " + o.step + ": " + o.why;
}

}  // namespace

TEST_F(FlowFixture, TapsTypesScrollsAndChangesScene) {
    FlowOutcome o = playFile("passing.yaml");
    EXPECT_TRUE(o.passed) << why(o);
}

TEST_F(FlowFixture, FailingAssertionNamesItsLineAndSavesTheScreen) {
    FlowOutcome o = playFile("failing.yaml");
    // The checks below read the failure's fields, which mean nothing if the flow passed.
    ASSERT_FALSE(o.passed);
    EXPECT_EQ(o.line, 6);
    EXPECT_NE(o.step.find("Pressed 7"), std::string::npos) << o.step;
    EXPECT_NE(o.why.find("no visible element \"Pressed 7\" after 500 ms"), std::string::npos) << o.why;
    // file_size throws on a path that does not exist, so an empty one has to stop the test first.
    ASSERT_FALSE(o.screenshot.empty());
    EXPECT_TRUE(fs::file_size(o.screenshot) > 0);
    std::ifstream tree(o.tree);
    std::stringstream text;
    text << tree.rdbuf();
    // What was on the screen when the step gave up.
    EXPECT_NE(text.str().find("text #status \"Pressed 1\""), std::string::npos) << text.str();
}

// The label shows 3000 ms after start; the reminder is due 60 s after it was asked for, on the wall clock.
TEST_F(FlowFixture, WaitAndAdvanceClockRunOnTheVirtualClocks) {
    FlowOutcome o = playFile("timing.yaml");
    EXPECT_TRUE(o.passed) << why(o);

    FlowOutcome early = playFile("reminder-early.yaml");
    EXPECT_FALSE(early.passed);
    EXPECT_EQ(early.line, 8) << why(early);

    // With timeout 0 the assertion looks once, at 2999 ms, one millisecond before the label's
    // timer fires. The assertion is the third line of the text.
    FlowOutcome late = playText("- launchApp\n- wait: 2999\n- assertVisible: {text: Ready, timeout: 0}\n");
    EXPECT_FALSE(late.passed);
    EXPECT_EQ(late.line, 3);
}

// An element that appears late is waited for, up to the step's timeout, not beyond.
TEST_F(FlowFixture, AssertionsWaitForTheirElementUpToTheTimeout) {
    // No timeout is given, so the default has to be long enough to cover the 3000 ms until the
    // label shows. The 2500 ms in the next flow is not.
    EXPECT_TRUE(playText("- launchApp\n- assertVisible: Ready\n").passed);
    EXPECT_FALSE(playText("- launchApp\n- assertVisible: {text: Ready, timeout: 2500}\n").passed);
    // The negative assertion waits as well: "Press me" is still seen during the 300 ms fade and
    // gone after it.
    EXPECT_TRUE(playText("- launchApp\n- tapOn: Next\n- assertNotVisible: Press me\n").passed);
}

// Points are in units of the visible screen (the default phone shows content x 147.7 to 620.3); matches
// count front to back, and the rows drawn later lie in front.
TEST_F(FlowFixture, PointsIndexesAndTurningPickWhatIsOnTheScreen) {
    struct Case {
        std::string steps;
        bool passes;
    };
    // The button covers x 234 to 534 and y 110 to 190. 50% of the visible width is x 384, a hit,
    // while 10 units from the visible left edge is about 157.7, a miss. At the start rows 1 to 5
    // show in the list; front to back that makes Row 5 index 0 and Row 4 index 1. The swipe drags
    // up by 330 units, far more than the 80 a row takes. The regex passes through C++ and YAML
    // quoting, so four backslashes end up as one.
    for (const auto& c : std::vector<Case>{
             {"- tapOn: {point: \"50%,150\"}\n- assertVisible: Pressed 1\n", true},
             {"- tapOn: {point: \"10,150\"}\n- assertVisible: {text: Pressed 1, timeout: 500}\n", false},
             {"- tapOn: {point: \"150%,50%\"}\n", false},
             {"- tapOn: {regex: \"^Row \\\\d$\", index: 1}\n- assertVisible: Row 4 tapped\n", true},
             {"- assertVisible: {text: Row 1, index: 1, timeout: 0}\n", false},
             {"- swipe: {start: \"50%,850\", end: \"50%,520\", duration: 300}\n- waitForAnimationToEnd\n"
              "- assertNotVisible: {text: Row 1, timeout: 0}\n",
              true},
             {"- setOrientation: landscape\n- assertNotVisible: {text: Press me, timeout: 0}\n"
              "- assertVisible: {text: Row 1, timeout: 0}\n- setOrientation: portrait\n"
              "- assertVisible: {text: Press me, timeout: 0}\n",
              true},
         }) {
        // Each case launches the app anew, so the press counter starts from 0 and the list from
        // its top.
        FlowOutcome o = playText("- launchApp\n" + c.steps);
        EXPECT_EQ(o.passed, c.passes) << c.steps << " -> " << why(o);
    }
}

// A finger waits for a cross-fade to end: the scene going away is still seen while it fades, but it is no
// place to tap.
TEST_F(FlowFixture, TapsWaitForTheSceneChangeToEnd) {
    // The fade takes 300 ms, well inside the 1000 ms timeout. A tap that did not wait would find
    // the button on the fading scene and the flow would pass.
    FlowOutcome gone = playText("- launchApp\n- tapOn: Next\n- tapOn: {text: Press me, timeout: 1000}\n");
    EXPECT_FALSE(gone.passed);
    EXPECT_EQ(gone.line, 3) << why(gone);
    // The tap on "Go back" has to wait for the first fade, and the last assertion for the second
    // one to finish.
    FlowOutcome back = playText(
        "- launchApp\n- tapOn: Next\n- tapOn: Go back\n- assertVisible: Press me\n"
        "- assertNotVisible: Second screen\n");
    EXPECT_TRUE(back.passed) << why(back);
}

TEST_F(FlowFixture, ScrollUntilVisibleStopsAtTheEndOfTheList) {
    // The list has 40 rows, so Row 99 can't turn up. The step must fail with the end of the list
    // as its reason and not just run out of time.
    FlowOutcome o = playText("- launchApp\n- scrollUntilVisible: {element: Row 99, direction: DOWN}\n");
    EXPECT_FALSE(o.passed);
    EXPECT_NE(o.why.find("before the list's end"), std::string::npos) << o.why;
    // Row 40 is the last row. Tapping it shows that the scroll left it where a finger can reach
    // it, and not only somewhere in the tree.
    EXPECT_TRUE(playText("- launchApp\n- scrollUntilVisible: {element: Row 40}\n- tapOn: Row 40\n"
                         "- assertVisible: Row 40 tapped\n")
                    .passed);
}

// A list on a panel that is still coming in is waited for, as any step waits for what it needs.
TEST_F(FlowFixture, ScrollUntilVisibleWaitsForAListThatSlidesIn) {
    // The panel starts to move 100 ms after the tap and slides for 400 ms. Its row 25 begins 1920
    // units down a list 460 high, so the step has to wait first and then scroll.
    const std::string toPanel = "- launchApp\n- tapOn: Next\n- tapOn: Open panel\n";
    FlowOutcome o =
        playText(toPanel + "- scrollUntilVisible: {element: Panel row 25}\n- tapOn: Panel row 25\n");
    EXPECT_TRUE(o.passed) << why(o);
    // The second scene has no list until "Open panel" is tapped, so here the wait runs out.
    FlowOutcome none =
        playText("- launchApp\n- tapOn: Next\n- scrollUntilVisible: {element: Row 3, timeout: 800}\n");
    EXPECT_FALSE(none.passed);
    EXPECT_NE(none.why.find("no scroll view on the screen after 800 ms"), std::string::npos) << none.why;
}

TEST_F(FlowFixture, StepsThatNeedTheAppFailWithoutIt) {
    struct Case {
        std::string text, why;
    };
    // Each message tells a different state apart: not launched yet, stopped, suspended, or already
    // in front.
    for (const auto& c : std::vector<Case>{
             {"- tapOn: Press me\n", "no launchApp"},
             {"- launchApp\n- stopApp\n- assertVisible: Ready\n", "not running"},
             {"- launchApp\n- suspendApp\n- tapOn: Press me\n", "not in the foreground"},
             {"- launchApp\n- resumeApp\n", "already in the foreground"},
         }) {
        FlowOutcome o = playText(c.text);
        EXPECT_FALSE(o.passed) << c.text;
        EXPECT_NE(o.why.find(c.why), std::string::npos) << c.text << " -> " << o.why;
    }
}

// A second launch is a new run on the same phone: the notification scheduled by the first is still there.
TEST_F(FlowFixture, TappedNotificationStartsTheAppWhenItIsClosed) {
    // The reminder is due after 60 s and the clock moves by 61 while the app is stopped. The
    // stopped run's label read "Reminder set", so "Nothing yet" shows that the tap started a new
    // one.
    FlowOutcome o = playText(
        "- launchApp: {clearState: true}\n- setPermission: {name: android.permission.POST_NOTIFICATIONS, "
        "granted: true}\n- tapOn: Remind me\n- stopApp\n- advanceClock: 61\n"
        "- tapNotification: Time to read\n- assertVisible: Nothing yet\n");
    EXPECT_TRUE(o.passed) << why(o);
}

TEST_F(FlowFixture, TheShadeIsCountedAndCleared) {
    // Leaves exactly one delivered notification in the shade, with the app stopped.
    const std::string delivered =
        "- launchApp: {clearState: true}\n- setPermission: {name: android.permission.POST_NOTIFICATIONS, "
        "granted: true}\n- tapOn: Remind me\n- stopApp\n- advanceClock: 61\n";
    FlowOutcome o =
        playText(delivered + "- assertShade: {count: 1}\n- clearShade\n- assertShade: {count: 0}\n");
    EXPECT_TRUE(o.passed) << why(o);
    // Plays over the same home, but the flow before it ended with a cleared shade, so the count is
    // 1 and not 2.
    FlowOutcome two = playText(delivered + "- assertShade: {count: 2}\n");
    EXPECT_FALSE(two.passed);
    EXPECT_NE(two.why.find("1 notification in the shade, not 2"), std::string::npos) << two.why;
}

// Only parses and plays nothing, so it needs no fixture.
TEST(FlowFile, MistakesAreReportedWithTheirLine) {
    struct Case {
        std::string text;
        int line;
        std::string message;
    };
    for (const auto& c : std::vector<Case>{
             {"- launchApp\n- tapp: x\n", 2, "unknown step tapp"},
             {"- launchApp\n- tapOn: {txt: x}\n", 2, "unknown selector key txt"},
             {"- launchApp\n- tapOn: \"\"\n", 2, "an empty text selects nothing"},
             {"- launchApp\n- assertVisible: {text: \" \"}\n", 2, "an empty text selects nothing"},
             {"- launchApp\n- tapOn: {regex: \"(\"}\n", 2, "bad regular expression"},
             {"- launchApp\n- tapOn: {text: x, index: -1}\n", 2, "index wants"},
             {"- launchApp\n- tapOn\n", 2, "needs a selector"},
             {"- launchApp\n- assertVisible: {point: \"1,2\"}\n", 2, "wants an element, not a point"},
             {"- launchApp\n- wait: soon\n", 2, "wait wants a number"},
             {"- launchApp\n- swipe: {start: \"1,2\"}\n", 2, "needs start and end"},
             {"- launchApp\n- pressKey: escape\n", 2, "pressKey knows"},
             {"- launchApp\n- assertShade: 2\n", 2, "assertShade takes {count: N}"},
             {"- launchApp\n- takeScreenshot: ../x\n", 2, "plain file name"},
             {"- launchApp\n- runFlow: nowhere.yaml\n", 2, "cannot read"},
             {"- launchApp\n- launchApp: {clear: true}\n", 2, "has no option clear"},
             {"- launchApp\n  - tapOn: x\n", 2, "malformed YAML"},
             {"name: x\n---\n", 1, "the steps are missing"},
             {"name: x\n---\ntapOn: x\n", 3, "the steps are a list"},
             {"", 1, "no steps"},
         }) {
        FlowParse p = parseFlowText(c.text, kData + "/inline.yaml");
        EXPECT_FALSE(p.flow) << c.text;
        EXPECT_EQ(p.error.line, c.line) << c.text << " -> " << p.error.message;
        // Looks for a part of the message, so the wording around it is free to change.
        EXPECT_NE(p.error.message.find(c.message), std::string::npos) << c.text << " -> " << p.error.message;
    }
}

TEST(FlowFile, HeaderNamesTheFlowAndIncludedStepsKeepTheirOwnLines) {
    FlowParse p = parseFlowText(
        "name: a flow\ndevice: iphone\n---\n- launchApp\n- runFlow: includes/press-twice.yaml\n",
        kData + "/inline.yaml");
    // The flow is dereferenced from here on, so a failed parse must end the test.
    ASSERT_TRUE(p.flow) << p.error.message;
    EXPECT_EQ(p.flow->name, "a flow");
    EXPECT_EQ(p.flow->device, "iphone");
    ASSERT_EQ(p.flow->steps.size(), 2u);
    EXPECT_EQ(p.flow->steps[1].line, 5);
    // The included steps hang below the runFlow step. They carry the line and file they were read
    // from, so a failure points into the included file and not at the runFlow line.
    const Step& repeat = p.flow->steps[1].steps.at(0);
    EXPECT_EQ(repeat.kind, StepKind::Repeat);
    EXPECT_EQ(repeat.line, 1);
    EXPECT_NE(repeat.file.find("press-twice.yaml"), std::string::npos);
}

TEST_F(FlowFixture, ReportGivesOneLineAFlowAndTheTally) {
    std::ostringstream out;
    // A file that can't be read counts as a failed flow and does not stop the run, hence two
    // failures.
    FlowTally t = runFlowFiles({kData + "/failing.yaml", kData + "/timing.yaml", kData + "/missing.yaml"},
                               settings, out);
    EXPECT_EQ(t.passed, 1);
    EXPECT_EQ(t.failed, 2);
    EXPECT_FALSE(t.allPassed());
    std::string report = out.str();
    EXPECT_NE(report.find("failed  an assertion that fails  (" + kData + "/failing.yaml:6)"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("passed  wait and advanceClock move the virtual clocks\n"), std::string::npos)
        << report;
    // The tally has to be the last line, with nothing after it.
    EXPECT_TRUE(report.ends_with("\n1 passed, 2 failed\n")) << report;
}

// What one flow leaves on the phone (here a pending reminder) is there for the next over the same home; with
// no home given each flow starts on a new phone.
TEST_F(FlowFixture, PhoneStateCarriesOverOnlyWithinAHome) {
    // The second flow passes only if the first was played before it, so the names must keep this
    // order when the folder is run.
    fs::path first = root / "a-schedule.yaml", second = root / "b-deliver.yaml";
    // The unnamed stream is closed at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(first) << "- launchApp\n- setPermission: {name: android.permission.POST_NOTIFICATIONS, "
                            "granted: true}\n- tapOn: Remind me\n- stopApp\n";
    // Moves 120 s on, past the 60 s of the reminder. There is no launchApp, so the notification
    // can only come from the other flow.
    std::ofstream(second) << "- advanceClock: 120\n- tapNotification: {text: Time to read, timeout: 0}\n";
    std::ostringstream out;
    EXPECT_EQ(runFlowFiles({root.string()}, settings, out).passed, 2) << out.str();
    // Without a home the second flow finds no reminder and fails, so only the scheduling flow
    // passes.
    settings.home.clear();
    EXPECT_EQ(runFlowFiles({root.string()}, settings, out).passed, 1) << out.str();
}

TEST_F(FlowFixture, TheAppOnThePhoneGoesWithTheDeviceAFlowNames) {
    const AppIdentity app{.name = "Notes", .packageName = "org.example.notes", .version = "3.2"};
    // The flow's header asks for another device than the one set here. The app's identity must
    // move over to it.
    settings.device.setApp(app);
    std::string seenPackage, seenVersion;
    // Notes what the running app sees of its identity, then installs the usual test app so the
    // flow has something to assert on. The settings are made anew for each test, so this hook
    // stays in here.
    settings.install = [&](Runtime& runtime) {
        seenPackage = runtime.services().system->packageName();
        seenVersion = runtime.services().system->appVersion();
        return flowtest::installTestApp(runtime);
    };
    FlowOutcome o = playText("device: iphone\n---\n- launchApp\n- assertVisible: Press me\n");
    EXPECT_TRUE(o.passed) << why(o);
    EXPECT_EQ(seenPackage, app.packageName);
    EXPECT_EQ(seenVersion, app.version);
}
