/*
 * Keeps two records, the granted permissions and the answer prepared for each permission's prompt,
 * and mirrors both to one JSON file. Requests and direct settings change the records in memory and
 * save them, while a reload rebuilds them from the installation defaults and then the file. Each
 * request also leaves an outbox line, whether or not it prompted.
 */
#include "engine/sim/services/SimPermissions.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/services/AtomicFile.h"
#include "engine/services/WholeFile.h"

namespace engine {

using nlohmann::json;

SimPermissions::SimPermissions(std::string file, Outbox& outbox, int androidApiLevel, bool grantOnRequest)
    : file_(std::move(file)), outbox_(outbox), apiLevel_(androidApiLevel), grantOnRequest_(grantOnRequest) {
    reload();
}

// The defaults must go in before load(): a "granted" list in the file replaces them, and a file
// without one leaves them standing. With no file content, API 32 starts with kPostNotifications
// granted, while 33 and 0 start with nothing.
void SimPermissions::reload() {
    granted_.clear();
    answers_.clear();
    if (apiLevel_ > 0 && apiLevel_ < 33) granted_.insert(std::string(kPostNotifications));
    load();
}

bool SimPermissions::promptsFor(std::string_view permission) const {
    return apiLevel_ >= 33 || permission != kPostNotifications;
}

std::vector<std::string> SimPermissions::granted() const {
    return {granted_.begin(), granted_.end()};
}

void SimPermissions::request(std::string_view permission, std::string_view urgency,
                             std::function<void(bool granted)> onAnswer) {
    bool already = granted_.contains(permission);
    // Only Android asks; a granted permission is not asked again.
    bool prompted = apiLevel_ > 0 && promptsFor(permission) && !already;
    // A prepared answer outranks grantOnRequest_ and is not used up, so a refused permission
    // prompts again next time and gets the same answer until set() changes it.
    if (prompted) {
        auto answer = answers_.find(permission);
        bool yes = answer != answers_.end() ? answer->second : grantOnRequest_;
        if (yes) granted_.insert(std::string(permission));
        save();
    }
    bool result = granted_.contains(permission);
    outbox_.append("permission",
                   {{"name", permission}, {"urgency", urgency}, {"prompted", prompted}, {"granted", result}});
    // The callback runs inside request(), after the state is stored and logged.
    if (onAnswer) onAnswer(result);
}

void SimPermissions::set(std::string_view permission, bool granted) {
    if (granted) {
        granted_.insert(std::string(permission));
    } else if (auto it = granted_.find(permission); it != granted_.end()) {
        granted_.erase(it);
    }
    answers_[std::string(permission)] = granted;
    save();
}

void SimPermissions::load() {
    auto decode = [this](const std::string& bytes, std::string& why) {
        // Without exceptions, broken JSON yields a discarded value, which fails is_object() below.
        json doc = json::parse(bytes, nullptr, false);
        auto granted = doc.is_object() ? doc.find("granted") : doc.end();
        auto answers = doc.is_object() ? doc.find("answers") : doc.end();
        // Both fields are checked before either is applied, so a rejected document changes
        // nothing.
        if (!doc.is_object() || (granted != doc.end() && !granted->is_array()) ||
            (answers != doc.end() && !answers->is_object())) {
            why = "not an object with a granted list and an answers object";
            return false;
        }
        if (granted != doc.end()) {
            granted_.clear();
            for (const auto& name : *granted)
                if (name.is_string()) granted_.insert(name.get<std::string>());
        }
        if (answers != doc.end()) {
            for (const auto& [name, answer] : answers->items())
                if (answer.is_boolean()) answers_[name] = answer.get<bool>();
        }
        return true;
    };
    loadStateFile(file_, outbox_.wallSeconds(), "permissions", decode);
}

void SimPermissions::save() const {
    json doc = {{"granted", granted_}, {"answers", answers_}};
    if (!writeFileAtomically(file_, doc.dump(2) + "\n"))
        std::fprintf(stderr, "permissions: the state could not be saved in %s\n", file_.c_str());
}

}  // namespace engine
