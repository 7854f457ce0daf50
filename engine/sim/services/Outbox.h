#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The simulated phone's record of everything the app handed to it (shares, clipboard, addresses,
// store pages, prompts, permission requests): one JSON object a line, {"kind": ..., "time": ...}.
class Outbox {
  public:
    // Something other than a file in the outbox's place is kept aside, and the outbox starts empty.
    Outbox(std::string path, std::function<long long()> wallSeconds);

    // Appends one line; false (with a console line) when the file cannot be written.
    bool append(std::string_view kind,
                const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());
    // Every line written so far, oldest first; lines that do not parse are skipped.
    std::vector<nlohmann::json> lines() const;

    const std::string& path() const { return path_; }
    // The phone's wall clock, whole seconds since the epoch (0 without one).
    long long wallSeconds() const { return wallSeconds_ ? wallSeconds_() : 0; }

  private:
    std::string path_;
    std::function<long long()> wallSeconds_;
};

}  // namespace engine
