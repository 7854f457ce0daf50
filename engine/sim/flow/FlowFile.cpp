/*
 * Turns the YAML text of a UI flow into checked Step values, or into one error with a file and a
 * line. parseFlowChain splits off the optional header document and gives the list to a Reader,
 * which converts it item by item; a runFlow item loads its file through parseFlowChain again, so
 * included steps end up nested inside the step that names them. The helpers report a mistake by
 * throwing ReadFailure, and parseFlowChain catches it together with yaml-cpp's own exceptions, so
 * the first mistake ends the reading. The list of files being read is handed down from level to
 * level to stop a flow that runs itself.
 */
#include "engine/sim/flow/FlowFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {

namespace {

// Thrown inside the reader only; readFlowFile and parseFlowText turn it into a FlowError.
struct ReadFailure {
    // 1-based, as FlowError wants it.
    int line;
    std::string message;
};

// Counts the top file too: the top file and 15 nested ones are read, and the next runFlow below
// them is refused.
constexpr int kMaxIncludeDepth = 16;

int lineOf(const YAML::Node& node) {
    return node.Mark().line + 1;
}

// The noreturn mark lets a function with a result end on a call to this, as direction() does, with
// no return after it.
[[noreturn]] void fail(const YAML::Node& node, std::string message) {
    throw ReadFailure{lineOf(node), std::move(message)};
}

// Writes the node out again as YAML. Line breaks that the emitter still puts in become spaces, so
// a report can quote the step on one line.
std::string oneLine(const YAML::Node& node) {
    YAML::Emitter out;
    out.SetMapFormat(YAML::Flow);
    out.SetSeqFormat(YAML::Flow);
    out << node;
    std::string s = out.c_str();
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

// A key with nothing after the colon gives a null node, which counts as no value: "back:" reads
// the same as a bare "back".
bool present(const YAML::Node& node) {
    return node.IsDefined() && !node.IsNull();
}

// The limit is inclusive, so 0 passes with min 0. The message prints min cut to a whole number,
// which fits as long as callers pass whole limits.
double number(const YAML::Node& node, const std::string& what, double min) {
    double v = 0;
    // YAML can spell infinity and not-a-number as doubles; either would upset the waits and counts
    // made from the value later, so they are refused here.
    if (!node.IsScalar() || !YAML::convert<double>::decode(node, v) || !std::isfinite(v))
        fail(node, what + " wants a number");
    if (v < min) fail(node, what + " must not be below " + std::to_string(static_cast<long long>(min)));
    return v;
}

// yaml-cpp also takes other YAML spellings such as yes and no.
bool boolean(const YAML::Node& node, const std::string& what) {
    bool v = false;
    if (!node.IsScalar() || !YAML::convert<bool>::decode(node, v)) fail(node, what + " wants true or false");
    return v;
}

// Takes the text as written, with no look at its type: "inputText: 42" gives the two characters
// 42. Lists and maps are refused.
std::string scalar(const YAML::Node& node, const std::string& what) {
    if (!node.IsScalar()) fail(node, what + " wants a text");
    return node.Scalar();
}

// Only these keys may appear in a step's map.
void onlyKeys(const YAML::Node& map, std::initializer_list<const char*> keys, const std::string& step) {
    // A misspelt option is an error and is not skipped, and it is reported at the key's own line,
    // which can lie below the step's.
    for (const auto& entry : map) {
        const std::string key = entry.first.Scalar();
        if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; }))
            fail(entry.first, step + " has no option " + key);
    }
}

// A step's timeout stands in the same map as the selector's keys, so its name is passed along as
// an extra one; timeout() reads the value itself. indexAlone is set for notifications, which may
// be picked by position.
Selector selector(const YAML::Node& node, bool indexAlone = false) {
    SelectorParse parsed = parseSelector(node, {"timeout"}, indexAlone);
    if (!parsed.selector) fail(node, parsed.error);
    return *parsed.selector;
}

// No value means the player picks the default, which differs by step kind. The IsMap test has to
// come first because yaml-cpp throws when a scalar node is subscripted.
std::optional<double> timeout(const YAML::Node& node) {
    if (node.IsMap() && node["timeout"]) return number(node["timeout"], "timeout", 0);
    return std::nullopt;
}

// The point is one text, not a YAML list. Inside braces it needs its quotes, since a bare comma
// there would end the value after x.
ScreenPoint screenPoint(const YAML::Node& node, const std::string& what) {
    auto p = parseScreenPoint(scalar(node, what));
    if (!p) fail(node, what + " wants \"x,y\" or \"x%,y%\"");
    return *p;
}

// "back" and "pressKey" share one kind, and step() tells them apart by the command's text. A new
// kind needs an entry here, a case in step() and a case in the player's perform().
const std::map<std::string, StepKind>& stepNames() {
    static const std::map<std::string, StepKind> names{
        {"launchApp", StepKind::LaunchApp},
        {"stopApp", StepKind::StopApp},
        {"suspendApp", StepKind::SuspendApp},
        {"resumeApp", StepKind::ResumeApp},
        {"tapOn", StepKind::TapOn},
        {"doubleTapOn", StepKind::DoubleTapOn},
        {"swipe", StepKind::Swipe},
        {"scroll", StepKind::Scroll},
        {"scrollUntilVisible", StepKind::ScrollUntilVisible},
        {"inputText", StepKind::InputText},
        {"eraseText", StepKind::EraseText},
        {"pressKey", StepKind::PressKey},
        {"back", StepKind::PressKey},
        {"assertVisible", StepKind::AssertVisible},
        {"assertNotVisible", StepKind::AssertNotVisible},
        {"wait", StepKind::Wait},
        {"waitForAnimationToEnd", StepKind::WaitForAnimationToEnd},
        {"advanceClock", StepKind::AdvanceClock},
        {"setOrientation", StepKind::SetOrientation},
        {"tapNotification", StepKind::TapNotification},
        {"assertShade", StepKind::AssertShade},
        {"clearShade", StepKind::ClearShade},
        {"setPermission", StepKind::SetPermission},
        {"setShareAvailable", StepKind::SetShareAvailable},
        {"setClipboard", StepKind::SetClipboard},
        {"takeScreenshot", StepKind::TakeScreenshot},
        {"runFlow", StepKind::RunFlow},
        {"repeat", StepKind::Repeat},
    };
    return names;
}

// Reads the steps of one file. Lists nested under repeat go through the same Reader, while a
// runFlow file gets its own, so each step carries the file and line it was written in.
class Reader {
  public:
    Reader(std::string file, std::vector<std::string> including)
        : file_(std::move(file)), including_(std::move(including)) {}

    // Serves both a file's main list and repeat's commands, calling step() for each item, which
    // may come back here. An empty list is accepted and gives no steps.
    std::vector<Step> steps(const YAML::Node& list) {
        if (!list.IsSequence()) fail(list, "the steps are a list (each line starting with \"- \")");
        std::vector<Step> out;
        for (const auto& item : list)
            out.push_back(step(item));
        return out;
    }

  private:
    // Fills in just the fields that the step's kind uses; the others keep the defaults from Step.
    Step step(const YAML::Node& item) {
        std::string command;
        YAML::Node arg;
        // "- back" is a scalar and gives a command without a value; "- tapOn: OK" is a map of one
        // entry and gives command tapOn with value OK. A map with two entries, as when an option
        // is not indented below its command, is refused.
        if (item.IsScalar()) {
            command = item.Scalar();
        } else if (item.IsMap() && item.size() == 1) {
            auto entry = item.begin();
            command = entry->first.Scalar();
            arg = entry->second;
        } else {
            fail(item, "a step is a command name or one \"command: value\"");
        }
        auto found = stepNames().find(command);
        if (found == stepNames().end()) fail(item, "unknown step " + command);

        Step s;
        s.kind = found->second;
        s.file = file_;
        s.line = lineOf(item);
        s.written = oneLine(item);
        const bool hasArg = present(arg);
        auto noArg = [&] {
            if (hasArg) fail(arg, command + " takes no value");
        };

        switch (s.kind) {
            case StepKind::LaunchApp:
                // Without clearState the flag stays false and the app's data is kept.
                if (hasArg) {
                    if (!arg.IsMap()) fail(arg, "launchApp takes {clearState: true|false}");
                    onlyKeys(arg, {"clearState"}, command);
                    if (arg["clearState"]) s.flag = boolean(arg["clearState"], "clearState");
                }
                break;
            case StepKind::StopApp:
            case StepKind::SuspendApp:
            case StepKind::ResumeApp:
            case StepKind::ClearShade:
                noArg();
                break;
            case StepKind::TapOn:
            case StepKind::DoubleTapOn:
            case StepKind::AssertVisible:
            case StepKind::AssertNotVisible:
                // A missing value has no line of its own in the file, so the error points at the
                // whole item. The cases that choose between arg and item do it for the same
                // reason.
                if (!hasArg) fail(item, command + " needs a selector");
                s.selector = selector(arg);
                s.timeoutMs = timeout(arg);
                // A point has nothing to look for on the screen, so it makes sense for taps but
                // not for the asserts.
                if (s.selector->point && s.kind != StepKind::TapOn && s.kind != StepKind::DoubleTapOn)
                    fail(arg, command + " wants an element, not a point");
                break;
            case StepKind::TapNotification:
                if (!hasArg) fail(item, command + " needs a text or an index");
                s.selector = selector(arg, true);
                if (s.selector->id || s.selector->point)
                    fail(arg, "a notification is chosen by text or index");
                s.timeoutMs = timeout(arg);
                break;
            case StepKind::AssertShade:
                if (!arg.IsMap()) fail(hasArg ? arg : item, "assertShade takes {count: N}");
                onlyKeys(arg, {"count"}, command);
                if (!arg["count"]) fail(arg, "assertShade needs count");
                // A fraction is cut off, 2.7 to 2, because the player compares this with a whole
                // number of notifications.
                s.number = std::floor(number(arg["count"], "count", 0));
                break;
            case StepKind::Swipe:
                if (!arg.IsMap())
                    fail(hasArg ? arg : item, "swipe takes {start: \"x,y\", end: \"x,y\", duration: MS}");
                onlyKeys(arg, {"start", "end", "duration"}, command);
                if (!arg["start"] || !arg["end"]) fail(arg, "swipe needs start and end");
                s.start = screenPoint(arg["start"], "start");
                s.end = screenPoint(arg["end"], "end");
                // With a duration of 0 the player's drag would press and release with no move in
                // between, so 1 ms is the least; 300 ms applies when none is given.
                s.number = arg["duration"] ? number(arg["duration"], "duration", 1) : 300;
                break;
            case StepKind::Scroll:
                if (hasArg) {
                    if (!arg.IsMap()) fail(arg, "scroll takes {direction: DOWN|UP}");
                    onlyKeys(arg, {"direction"}, command);
                    if (arg["direction"]) s.direction = direction(arg["direction"]);
                }
                break;
            case StepKind::ScrollUntilVisible:
                if (!hasArg) fail(item, "scrollUntilVisible needs an element");
                // With an element key, the options stand beside the selector in one map; otherwise
                // the whole value is the selector and the direction stays Down.
                if (arg.IsMap() && arg["element"]) {
                    onlyKeys(arg, {"element", "direction", "timeout"}, command);
                    s.selector = selector(arg["element"]);
                    if (s.selector->point)
                        fail(arg["element"], "scrollUntilVisible wants an element, not a point");
                    if (arg["direction"]) s.direction = direction(arg["direction"]);
                    s.timeoutMs = timeout(arg);
                } else {
                    s.selector = selector(arg);
                }
                break;
            case StepKind::InputText:
                if (!hasArg) fail(item, "inputText needs a text");
                s.text = scalar(arg, command);
                break;
            case StepKind::EraseText:
                // Without a value up to 50 is asked for. Fractions are cut off, and 0 is accepted.
                s.number = hasArg ? std::floor(number(arg, command, 0)) : 50;
                break;
            case StepKind::PressKey:
                // "back" is short for "pressKey: back" and leaves the same Step text behind.
                if (command == "back") {
                    noArg();
                    s.text = "back";
                } else {
                    s.text = keyName(arg, hasArg ? arg : item);
                }
                break;
            case StepKind::Wait:
                if (!hasArg) fail(item, "wait needs milliseconds");
                s.number = number(arg, command, 0);
                break;
            case StepKind::WaitForAnimationToEnd:
                if (hasArg) {
                    if (!arg.IsMap()) fail(arg, "waitForAnimationToEnd takes {timeout: MS}");
                    onlyKeys(arg, {"timeout"}, command);
                    s.timeoutMs = timeout(arg);
                }
                break;
            case StepKind::AdvanceClock:
                if (!hasArg) fail(item, "advanceClock needs seconds");
                s.number = number(arg, command, 0);
                break;
            case StepKind::SetOrientation: {
                std::string o = hasArg ? scalar(arg, command) : "";
                // Any mix of capitals is accepted, but just the two lower-case words are stored,
                // so the player can take whatever is not "landscape" as portrait.
                std::transform(o.begin(), o.end(), o.begin(), ::tolower);
                if (o != "landscape" && o != "portrait")
                    fail(hasArg ? arg : item, "setOrientation wants landscape or portrait");
                s.text = o;
                break;
            }
            case StepKind::SetPermission:
                if (!arg.IsMap())
                    fail(hasArg ? arg : item, "setPermission takes {name: ..., granted: true|false}");
                onlyKeys(arg, {"name", "granted"}, command);
                if (!arg["name"] || !arg["granted"]) fail(arg, "setPermission needs name and granted");
                // The name is not compared with a list of permissions here; any text is passed on
                // to the phone.
                s.text = scalar(arg["name"], "name");
                s.flag = boolean(arg["granted"], "granted");
                break;
            case StepKind::SetShareAvailable:
                if (!hasArg) fail(item, "setShareAvailable wants true or false");
                s.flag = boolean(arg, command);
                break;
            case StepKind::SetClipboard:
                if (!hasArg) fail(item, "setClipboard needs a text");
                s.text = scalar(arg, command);
                break;
            case StepKind::TakeScreenshot:
                if (!hasArg) fail(item, "takeScreenshot needs a name");
                s.text = scalar(arg, command);
                // The name lands inside --out: a plain file name keeps it there.
                if (s.text.empty() || s.text.find('/') != std::string::npos || s.text[0] == '.')
                    fail(arg, "takeScreenshot wants a plain file name (no folders)");
                break;
            case StepKind::RunFlow:
                if (!hasArg) fail(item, "runFlow needs a file");
                // The included steps hang below this one, so a failure inside them can name the
                // included file and its line.
                s.steps = include(arg);
                break;
            case StepKind::Repeat:
                if (!arg.IsMap()) fail(hasArg ? arg : item, "repeat takes {times: N, commands: [...]}");
                onlyKeys(arg, {"times", "commands"}, command);
                if (!arg["times"] || !arg["commands"]) fail(arg, "repeat needs times and commands");
                // 2.5 becomes 2. With 0 nothing is run, yet the commands are still read and
                // checked.
                s.number = std::floor(number(arg["times"], "times", 0));
                s.steps = steps(arg["commands"]);
                break;
        }
        return s;
    }

    static ScrollDirection direction(const YAML::Node& node) {
        std::string d = scalar(node, "direction");
        std::transform(d.begin(), d.end(), d.begin(), ::toupper);
        if (d == "DOWN") return ScrollDirection::Down;
        if (d == "UP") return ScrollDirection::Up;
        fail(node, "direction wants DOWN or UP");
    }

    // Lower-cases the key, so "A" gives "a"; a single digit passes as well. A letter that takes
    // more than one byte is refused by the size test. The place for errors comes separately
    // because the value itself may be missing.
    static std::string keyName(const YAML::Node& arg, const YAML::Node& at) {
        if (!arg.IsScalar()) fail(at, "pressKey needs a key: back, enter or a letter");
        std::string k = arg.Scalar();
        std::transform(k.begin(), k.end(), k.begin(), ::tolower);
        bool letter = k.size() == 1 && std::isalnum(static_cast<unsigned char>(k[0]));
        if (k != "back" && k != "enter" && !letter)
            fail(at, "pressKey knows back, enter and single letters, not " + arg.Scalar());
        return k;
    }

    // The name is taken relative to the folder of the file that holds the step: in
    // flows/main.yaml, "../common/login.yaml" becomes common/login.yaml. An absolute name replaces
    // that folder.
    std::vector<Step> include(const YAML::Node& arg) {
        std::string name = scalar(arg, "runFlow");
        std::filesystem::path path = std::filesystem::path(file_).parent_path() / name;
        std::string key = path.lexically_normal().string();
        // The normalized path is compared, so a detour such as "x/../login.yaml" is still
        // recognized. This looks at the text of the path and does not follow symbolic links.
        if (std::find(including_.begin(), including_.end(), key) != including_.end())
            fail(arg, "runFlow " + name + " includes itself");
        if (including_.size() >= kMaxIncludeDepth) fail(arg, "runFlow nests too deep");
        std::ifstream in(path);
        if (!in) fail(arg, "runFlow cannot read " + path.string());
        std::stringstream text;
        text << in.rdbuf();
        // The chain is copied, not shared, so it holds just the files above this one. A flow may
        // therefore run the same helper file twice in a row without being taken for a loop.
        std::vector<std::string> chain = including_;
        chain.push_back(key);
        FlowParse inner = parseFlowChain(text.str(), key, chain);
        if (!inner.flow) {
            std::string where = inner.error.file + ":" + std::to_string(inner.error.line);
            // The failure moves up to this runFlow line and the inner place goes into the message.
            // Over two levels it reads like "in b.yaml:2: in c.yaml:5: unknown step x".
            fail(arg, "in " + where + ": " + inner.error.message);
        }
        // Only the steps are taken over; a name or device in the included file's header has no
        // effect on the outer flow.
        return std::move(inner.flow->steps);
    }

  public:
    static FlowParse parseFlowChain(const std::string& text, const std::string& file,
                                    std::vector<std::string> chain);

  private:
    // Stamped on each step, and the base for the paths of runFlow.
    std::string file_;
    // The normalized paths from the top file down to this one, itself included.
    std::vector<std::string> including_;
};

// On success flow is set; on failure it stays empty and error tells why. error.file is filled in
// beforehand in both cases, so callers must test flow and not error. The whole text is parsed
// first, so broken YAML near the end is reported before a wrong step near the top.
FlowParse Reader::parseFlowChain(const std::string& text, const std::string& file,
                                 std::vector<std::string> chain) {
    FlowParse result;
    result.error.file = file;
    try {
        std::vector<YAML::Node> docs = YAML::LoadAll(text);
        // An empty document (a lone "---" or a trailing one) carries nothing.
        docs.erase(std::remove_if(docs.begin(), docs.end(), [](const YAML::Node& d) { return !present(d); }),
                   docs.end());
        Flow flow;
        flow.file = file;
        // The default until the header says otherwise: flows/login.yaml is named "login".
        flow.name = std::filesystem::path(file).stem().string();
        // No node is left to take a line from, so the first line stands in.
        if (docs.empty()) throw ReadFailure{1, "the flow has no steps"};
        if (docs.size() > 2) fail(docs[2], "a flow is a header document, \"---\", then the steps");
        // Points into docs, which must not change from here on.
        const YAML::Node* list = &docs.back();
        if (docs.size() == 2) {
            const YAML::Node& header = docs[0];
            if (!header.IsMap()) fail(header, "the header holds name: and device:");
            // appId is allowed in the header but its value is not read.
            onlyKeys(header, {"name", "device", "appId"}, "the header");
            if (header["name"]) flow.name = scalar(header["name"], "name");
            if (header["device"]) flow.device = scalar(header["device"], "device");
        } else if (docs[0].IsMap()) {
            fail(docs[0], "the steps are missing: a header, then \"---\", then the list of steps");
        }
        Reader reader(file, std::move(chain));
        flow.steps = reader.steps(*list);
        result.flow = std::move(flow);
    } catch (const ReadFailure& f) {
        result.error.line = f.line;
        result.error.message = f.message;
    } catch (const YAML::Exception& e) {
        // The mark counts from 0 here as well, hence the added 1.
        result.error.line = e.mark.line + 1;
        result.error.message = "malformed YAML: " + e.msg;
    }
    return result;
}

}  // namespace

// The chain starts with the normalized path, so a file that runs itself is caught at its first
// runFlow. Reports keep the path as the caller wrote it.
FlowParse parseFlowText(const std::string& text, const std::string& file) {
    std::string key = std::filesystem::path(file).lexically_normal().string();
    return Reader::parseFlowChain(text, file, {key});
}

FlowParse readFlowFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        FlowParse r;
        r.error = {path, 0, "cannot read the file"};
        return r;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parseFlowText(text.str(), path);
}

}  // namespace engine
