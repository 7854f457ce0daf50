#pragma once
// A UI flow as read from its YAML file: an optional header document (name, device), then the list of steps.
// Every step is checked while reading, so a mistake in a file is reported with its line before anything runs.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sim/flow/Selector.h"

namespace engine {

enum class StepKind {
    LaunchApp,
    StopApp,
    SuspendApp,
    ResumeApp,
    TapOn,
    DoubleTapOn,
    Swipe,
    Scroll,
    ScrollUntilVisible,
    InputText,
    EraseText,
    PressKey,
    AssertVisible,
    AssertNotVisible,
    Wait,
    WaitForAnimationToEnd,
    AdvanceClock,
    SetOrientation,
    TapNotification,
    AssertShade,
    ClearShade,
    SetPermission,
    SetShareAvailable,
    SetClipboard,
    TakeScreenshot,
    RunFlow,
    Repeat,
};

enum class ScrollDirection { Down, Up };

struct Step {
    StepKind kind = StepKind::Wait;
    std::string file;
    int line = 0;         // 1-based
    std::string written;  // the step as the file says it, on one line, for reports
    std::optional<Selector> selector;
    std::optional<double> timeoutMs;
    double number = 0;  // wait and duration ms, advanceClock seconds, eraseText count, repeat times,
                        // assertShade count
    bool flag = false;  // clearState, granted, available
    std::string text;   // typed text, key, screenshot name, orientation, permission
    ScreenPoint start, end;
    ScrollDirection direction = ScrollDirection::Down;
    std::vector<Step> steps;  // runFlow's and repeat's
};

struct Flow {
    std::string file;
    std::string name;    // the header's, else the file's name without its extension
    std::string device;  // empty: the runner's
    std::vector<Step> steps;
};

struct FlowError {
    std::string file;
    int line = 0;  // 0 when the file could not be read at all
    std::string message;
};

struct FlowParse {
    std::optional<Flow> flow;
    FlowError error;
};

FlowParse readFlowFile(const std::string& path);
// `file` names the text in reports and anchors runFlow's relative paths.
FlowParse parseFlowText(const std::string& text, const std::string& file);

}  // namespace engine
