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
    Outbox(std::string path, std::function<long long()> wallSeconds);

    // Appends one line; false (with a console line) when the file cannot be written.
    bool append(std::string_view kind,
                const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());
    // Every line written so far, oldest first; lines that do not parse are skipped.
    std::vector<nlohmann::json> lines() const;

    const std::string& path() const { return path_; }

  private:
    std::string path_;
    std::function<long long()> wallSeconds_;
};

}  // namespace engine
