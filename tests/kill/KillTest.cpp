// Runs the app headless on one phone home, again and again, and kills it with SIGKILL at random moments:
// during the first-run install, during a database update, and while the user changes favourites, own
// quotes, the theme and the reminder settings. After each kill it checks the home: the database passes its
// integrity check, every JSON file parses, nothing the app showed as saved is lost, and the next start
// shows the whole collection.
//
//     kill_test --app build/brioluz --kills 300 --seed 7
//
// Exit status 0 when every check that is switched on held. Each loss is printed with the seed and the kill
// number, so a run can be repeated.

#include <unistd.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ChildRun.h"
#include "CycleFlow.h"
#include "PhoneState.h"

namespace fs = std::filesystem;
using namespace killtest;

namespace {

constexpr int kWholeCollection = 6524;
constexpr int kOlderDatabaseVersion = 7;
constexpr long long kHour = 3600;

struct Settings {
    std::string app;
    int kills = 300;
    std::uint64_t seed = 1;
    std::string device = "iphone-ios10";  // no rate prompt over the screens the flows use
    std::string work;
    bool keep = false;
    // Checks that other work must make pass first; each loss is still counted and printed.
    bool checkTheme = false;
    bool checkReminders = false;
    bool checkInterruptedInstall = false;
};

enum class Moment { FirstInstall, DatabaseUpdate, DataChange };

const char* momentName(Moment m) {
    switch (m) {
        case Moment::FirstInstall:
            return "the first-run install";
        case Moment::DatabaseUpdate:
            return "a database update";
        case Moment::DataChange:
            return "a data change";
    }
    return "";
}

// One kind of loss: how often, whether it fails the test, the first few cases.
struct Tally {
    explicit Tally(const char* what, bool fails = true, const char* switchName = nullptr)
        : what(what), fails(fails), switchName(switchName) {}
    const char* what;
    bool fails;
    const char* switchName;
    int count = 0;
    std::vector<std::string> cases;
};

struct Choice {
    std::optional<int> shown;
    std::set<int> maybe;
    void made(int value, bool wasShown) {
        if (wasShown) {
            shown = value;
            maybe.clear();
        } else {
            maybe.insert(value);
        }
    }
};

// What the home must hold: the user's data as the app last showed it saved.
struct Truth {
    std::set<int> favourites;
    std::vector<std::string> ownQuotes;
    std::optional<int> theme;
    std::optional<int> frequency;
};

class KillTest {
  public:
    explicit KillTest(Settings s) : s_(std::move(s)), random_(s_.seed) {
        tallies_ = {
            Tally("damaged database"),
            Tally("JSON file that does not parse"),
            Tally("favourite lost or changed"),
            Tally("own quote lost"),
            Tally("start without the whole collection after a kill during the install or an update",
                  s_.checkInterruptedInstall, "--check-interrupted-install"),
            Tally("start without the whole collection"),
            Tally("theme chosen and shown, then lost", s_.checkTheme, "--check-theme"),
            Tally("reminder settings saved and shown, then lost", s_.checkReminders, "--check-reminders"),
            Tally("reminder time handed over again while already pending", s_.checkReminders,
                  "--check-reminders"),
            Tally("flow that failed for another reason"),
        };
    }

    int run() {
        home_ = s_.work + "/phone";
        // Runs the process ended by itself (before its kill point) do not count; the cap stops a test whose
        // app never lives long enough to be killed.
        for (int run = 1; killsDone() < s_.kills && run <= 3 * s_.kills + 10; ++run)
            cycle(run);
        finalStart();
        return report();
    }

  private:
    Tally& tally(const char* what) {
        for (auto& t : tallies_)
            if (std::string(t.what) == what) return t;
        std::abort();
    }

    void loss(const char* what, int run, const std::string& detail) {
        if (evidenceKept_.insert(run).second) keepEvidence(run);
        Tally& t = tally(what);
        ++t.count;
        if (t.cases.size() < 5)
            t.cases.push_back("run " + std::to_string(run) + " (" + momentName(moment_) + "): " + detail);
    }

    // What a failed flow left (its file, the app's console, the failure's screenshot and tree), kept under
    // the run's number in the work folder.
    void keepEvidence(int run) {
        const std::string stem = s_.work + "/run-" + std::to_string(run);
        std::error_code ec;
        fs::copy_file(s_.work + "/cycle.yaml", stem + ".yaml", fs::copy_options::overwrite_existing, ec);
        fs::copy_file(s_.work + "/app.stderr", stem + ".stderr", fs::copy_options::overwrite_existing, ec);
        for (const char* end : {".failure.png", ".failure.txt"})
            fs::rename(s_.work + "/out/cycle" + end, stem + end, ec);
        fs::remove_all(stem + ".home-after", ec);
        fs::copy(home_, stem + ".home-after", fs::copy_options::recursive, ec);
        fs::rename(s_.work + "/home-before", stem + ".home-before", ec);
    }

    // The home as the run found it, for the evidence of a loss.
    void keepHomeBefore() {
        std::error_code ec;
        fs::remove_all(s_.work + "/home-before", ec);
        if (fs::exists(home_, ec)) fs::copy(home_, s_.work + "/home-before", fs::copy_options::recursive, ec);
    }

    int killsDone() const {
        int total = 0;
        for (const auto& [m, n] : killsDone_)
            total += n;
        return total;
    }

    double uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }

    void wipeHome() {
        std::error_code ec;
        fs::remove_all(home_, ec);
        truth_ = {};
    }

    ChildOutcome play(const CycleFlow& flow, const KillPoint& killAt) {
        keepHomeBefore();
        const std::string file = s_.work + "/cycle.yaml";
        std::ofstream(file, std::ios::trunc) << flow.yaml;
        std::vector<std::string> args{s_.app,          "--headless", "--device",
                                      s_.device,       "--home",     home_,
                                      "--trace",       "--seed",     std::to_string(random_() % 1000000),
                                      "--flow",        file,         "--out",
                                      s_.work + "/out"};
        return runChild(args, s_.work + "/app.stderr", killAt);
    }

    // The flow lines that passed, in order.
    static std::vector<int> passedLines(const ChildOutcome& o) {
        std::vector<int> lines;
        for (const auto& l : o.lines) {
            if (l.rfind("step ", 0) != 0) continue;
            const auto colon = l.find(':', 5), end = l.find(" passed", 5);
            if (colon == std::string::npos || end == std::string::npos) continue;
            lines.push_back(std::atoi(l.substr(colon + 1, end - colon - 1).c_str()));
        }
        return lines;
    }

    void cycle(int kill) {
        moment_ = Moment::DataChange;
        const double r = uniform(0, 1);
        if (!fs::exists(home_) || r < 0.15) {
            moment_ = Moment::FirstInstall;
        } else if (r < 0.3 && storeDatabaseVersion(home_, kOlderDatabaseVersion)) {
            moment_ = Moment::DatabaseUpdate;
        }
        if (moment_ == Moment::FirstInstall) wipeHome();

        const CycleFlow flow = makeCycleFlow(random_, kill);
        KillPoint killAt;
        if (moment_ == Moment::DataChange) {
            // At a random step, a little after it passed: the next step is then under way.
            const auto step = static_cast<std::size_t>(uniform(1, flow.steps + 1));
            const double delay = uniform(0, 15);
            std::size_t seen = 0;
            killAt = [step, delay, seen](const std::string& line, std::size_t) mutable {
                if (line.rfind("step ", 0) != 0) return -1.0;
                return ++seen == step ? delay : -1.0;
            };
        } else if (startMs_ > 0) {
            // From the process start to the first step (the start itself, where the install and the
            // update run), and a little beyond.
            const double delay = uniform(0, startMs_ * 1.3);
            killAt = [delay](const std::string& line, std::size_t index) {
                return index == 0 && line.empty() ? delay : -1.0;
            };
        } else {
            // The first run is not killed: it shows how long a start takes.
            killAt = [](const std::string&, std::size_t) { return -1.0; };
        }
        const std::set<std::string> unfinishedBefore = readPhoneState(home_).unfinished;
        ChildOutcome outcome = play(flow, killAt);
        learnStartTime(outcome);
        if (outcome.killed && !outcome.hung) {
            ++killsDone_[moment_];
            // Whether the kill caught the start half way: a write under way, or the install half done.
            const PhoneState after = readPhoneState(home_);
            bool unfinished = std::any_of(after.unfinished.begin(), after.unfinished.end(),
                                          [&](const auto& f) { return !unfinishedBefore.contains(f); });
            if (moment_ == Moment::FirstInstall)
                unfinished = unfinished || after.settingsExist != after.databaseExists;
            if (unfinished) ++halfDone_[moment_];
        }
        judge(kill, flow, outcome);
    }

    // How long the app takes from the process start to its first step, to aim kills at the start.
    void learnStartTime(const ChildOutcome& o) {
        for (std::size_t i = 0; i < o.lines.size(); ++i) {
            if (o.lines[i].rfind("step ", 0) != 0) continue;
            startMs_ = startMs_ <= 0 ? o.lineMs[i] : 0.8 * startMs_ + 0.2 * o.lineMs[i];
            return;
        }
    }

    void judge(int kill, const CycleFlow& flow, const ChildOutcome& outcome) {
        const std::vector<int> passed = passedLines(outcome);
        const std::set<int> passedSet(passed.begin(), passed.end());
        bool allQuotesShown = false;
        std::set<int> uncertainFavourites;
        std::map<int, bool> flipped;  // favourites the app showed toggled, by id: odd count flips
        std::vector<std::string> savedQuotes, maybeQuotes;
        Choice theme, frequency;
        theme.shown = truth_.theme;
        frequency.shown = truth_.frequency;
        for (const auto& [line, mark] : flow.marks) {
            const bool shown = passedSet.contains(line);
            if (mark.kind == Mark::Kind::AllQuotesShown) {
                allQuotesShown = shown;
                continue;
            }
            if (mark.kind != Mark::Kind::Shown) continue;
            switch (mark.change) {
                case Change::Favourite:
                    if (shown) {
                        flipped[mark.favouriteId] = !flipped[mark.favouriteId];
                    } else {
                        uncertainFavourites.insert(mark.favouriteId);
                    }
                    break;
                case Change::OwnQuote:
                    (shown ? savedQuotes : maybeQuotes).push_back(mark.ownQuote);
                    break;
                case Change::Theme:
                    theme.made(mark.theme, shown);
                    break;
                case Change::Reminders:
                    frequency.made(mark.frequency, shown);
                    break;
            }
        }

        // How the run ended, when it ended by itself.
        if (!outcome.killed || outcome.hung) {
            const bool failed = outcome.hung || outcome.exitStatus != 0;
            if (failed) {
                std::string why =
                    outcome.hung ? "the app printed nothing for two minutes" : lastLine(outcome);
                const int firstCheck = flow.marks.begin()->first;
                const bool beforeCollection = passed.empty() || passed.back() < firstCheck;
                if (beforeCollection) {
                    startWithoutCollection(kill, why);
                    return;
                }
                loss("flow that failed for another reason", kill, why + "\n" + stderrTail());
            }
        }
        if (allQuotesShown) previousInterrupted_ = false;

        const PhoneState state = readPhoneState(home_);
        if (state.databaseExists && state.integrity != "ok") loss("damaged database", kill, state.integrity);
        for (const auto& why : state.damagedJson)
            loss("JSON file that does not parse", kill, why);

        // Favourites: every id the app showed toggled has its new state, and no other id changed.
        std::set<int> expected = truth_.favourites;
        for (const auto& [id, odd] : flipped) {
            if (!odd) continue;
            if (expected.contains(id)) {
                expected.erase(id);
            } else {
                expected.insert(id);
            }
        }
        if (state.favourites) {
            std::set<int> found = *state.favourites;
            for (int id : uncertainFavourites) {
                expected.erase(id);
                found.erase(id);
            }
            if (found != expected)
                loss("favourite lost or changed", kill,
                     "expected " + std::to_string(expected.size()) + " favourites, found " +
                         std::to_string(found.size()));
            truth_.favourites = *state.favourites;
        } else if (!expected.empty() && state.databaseExists) {
            loss("favourite lost or changed", kill, "the favourites cannot be read: " + state.integrity);
        }

        // Own quotes: what was on disk stays, and every quote the app showed as added is there.
        std::vector<std::string> mustHave = truth_.ownQuotes;
        mustHave.insert(mustHave.end(), savedQuotes.begin(), savedQuotes.end());
        const std::vector<std::string> onDisk = state.ownQuotes.value_or(std::vector<std::string>{});
        for (const auto& q : mustHave) {
            if (std::find(onDisk.begin(), onDisk.end(), q) == onDisk.end()) loss("own quote lost", kill, q);
        }
        if (state.ownQuotes) truth_.ownQuotes = onDisk;

        checkChoice("theme chosen and shown, then lost", kill, theme, state.theme, truth_.theme);
        checkChoice("reminder settings saved and shown, then lost", kill, frequency, state.frequency,
                    truth_.frequency);

        if (auto gap = closestPendingGap(state); gap && *gap < kHour)
            loss("reminder time handed over again while already pending", kill,
                 "two pending reminders " + std::to_string(*gap) + " s apart");

        if (moment_ != Moment::DataChange && !allQuotesShown) previousInterrupted_ = true;
    }

    // A stored choice (the theme, the reminder frequency) is the last one the app showed as made, or one
    // made after it that the kill may have caught.
    void checkChoice(const char* what, int run, const Choice& choice, std::optional<int> stored,
                     std::optional<int>& truth) {
        if (choice.shown && stored != choice.shown && !(stored && choice.maybe.contains(*stored)))
            loss(what, run,
                 "shown " + std::to_string(*choice.shown) + ", stored " +
                     (stored ? std::to_string(*stored) : "none"));
        truth = stored ? stored : choice.shown;
    }

    void startWithoutCollection(int kill, const std::string& why) {
        const char* what =
            previousInterrupted_
                ? "start without the whole collection after a kill during the install or an update"
                : "start without the whole collection";
        loss(what, kill, why);
        // A home that cannot show its quotes teaches nothing more: the next kill starts on a new phone.
        wipeHome();
        previousInterrupted_ = false;
    }

    // A start after the last kill, not killed: it must show the whole collection.
    void finalStart() {
        moment_ = Moment::DataChange;
        CycleFlow flow;
        flow.yaml =
            "name: the start after the last kill\n---\n- launchApp\n- wait: 3500\n- tapOn: \"Todas las "
            "frases\"\n"
            "- assertVisible: \"1 / 6524\"\n- stopApp\n";
        flow.steps = 5;
        flow.marks[6] = Mark::of(Mark::Kind::AllQuotesShown);
        ChildOutcome outcome = play(flow, [](const std::string&, std::size_t) { return -1.0; });
        judge(s_.kills + 1, flow, outcome);
    }

    std::string lastLine(const ChildOutcome& o) const {
        for (auto it = o.lines.rbegin(); it != o.lines.rend(); ++it)
            if (it->rfind("failed", 0) == 0) return *it;
        return "exit status " + std::to_string(o.exitStatus);
    }

    std::string stderrTail() const {
        std::ifstream in(s_.work + "/app.stderr");
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
        std::string tail;
        for (std::size_t i = lines.size() > 5 ? lines.size() - 5 : 0; i < lines.size(); ++i)
            tail += "    " + lines[i] + "\n";
        return tail;
    }

    int report() {
        const int total = killsDone();
        std::printf("kill test, seed %llu: %d kills\n", static_cast<unsigned long long>(s_.seed), total);
        for (Moment m : {Moment::FirstInstall, Moment::DatabaseUpdate, Moment::DataChange})
            std::printf("  %d during %s, %d of them with a write or the install caught half way\n",
                        killsDone_[m], momentName(m), halfDone_[m]);
        bool ok = true;
        for (const auto& t : tallies_) {
            if (t.count == 0) continue;
            std::printf("  %d x %s%s\n", t.count, t.what,
                        t.fails ? "" : (std::string(" (not failing: ") + t.switchName + " is off)").c_str());
            for (const auto& c : t.cases)
                std::printf("      %s\n", c.c_str());
            ok = ok && !t.fails;
        }
        if (ok) std::printf("  no loss among the checks that are on\n");
        return ok ? 0 : 1;
    }

    Settings s_;
    std::mt19937_64 random_;
    std::string home_;
    Truth truth_;
    Moment moment_ = Moment::DataChange;
    bool previousInterrupted_ = false;
    double startMs_ = 0;
    std::map<Moment, int> killsDone_;
    std::map<Moment, int> halfDone_;
    std::vector<Tally> tallies_;
    std::set<int> evidenceKept_;
};

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--app") {
            s.app = value();
        } else if (a == "--kills") {
            s.kills = std::atoi(value().c_str());
        } else if (a == "--seed") {
            s.seed = std::strtoull(value().c_str(), nullptr, 10);
        } else if (a == "--device") {
            s.device = value();
        } else if (a == "--work") {
            s.work = value();
        } else if (a == "--keep") {
            s.keep = true;
        } else if (a == "--check-theme") {
            s.checkTheme = true;
        } else if (a == "--check-reminders") {
            s.checkReminders = true;
        } else if (a == "--check-interrupted-install") {
            s.checkInterruptedInstall = true;
        } else {
            std::fprintf(stderr, "kill test: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (s.app.empty() || s.kills < 0) {
        std::fprintf(
            stderr,
            "usage: kill_test --app PATH [--kills N] [--seed S] [--device NAME] [--work DIR] [--keep]\n"
            "       [--check-theme] [--check-reminders] [--check-interrupted-install]\n");
        return 2;
    }
    bool madeWork = false;
    if (s.work.empty()) {
        std::string pattern = (fs::temp_directory_path() / "brioluz-kill-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("kill test: mkdtemp");
            return 2;
        }
        s.work = pattern;
        madeWork = true;
    }
    std::error_code ec;
    fs::create_directories(s.work, ec);
    const std::vector<std::pair<const char*, bool>> switches{
        {"--check-theme", s.checkTheme},
        {"--check-reminders", s.checkReminders},
        {"--check-interrupted-install", s.checkInterruptedInstall}};
    for (const auto& [name, on] : switches)
        if (!on) std::printf("kill test: %s is off: its losses are counted, not failed\n", name);
    const bool keep = s.keep;
    const std::string work = s.work;
    const int status = KillTest(std::move(s)).run();
    if (madeWork && !keep && status == 0) {
        std::error_code ec;
        fs::remove_all(work, ec);
    } else if (status != 0) {
        std::printf("kill test: the failed runs' flows, consoles, screens and homes are in %s\n",
                    work.c_str());
    }
    return status;
}
