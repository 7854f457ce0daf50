#include "engine/sim/services/Outbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <utility>

#include "engine/services/WholeFile.h"

namespace engine {

Outbox::Outbox(std::string path, std::function<long long()> wallSeconds)
    : path_(std::move(path)), wallSeconds_(std::move(wallSeconds)) {
    // Lines that do not parse are skipped by lines(); only a folder or the like in the file's place is moved.
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return;
    auto aside = keepAside(path_, this->wallSeconds());
    std::fprintf(stderr, "outbox: %s is not a file; %s, starting clean\n", path_.c_str(),
                 aside ? ("kept as " + *aside).c_str() : "it could not be moved aside");
}

bool Outbox::append(std::string_view kind, const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json line = {{"kind", kind}, {"time", wallSeconds_ ? wallSeconds_() : 0}};
    for (const auto& [key, value] : fields.items())
        line[key] = value;
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // One write of a whole line in append mode: a line is either there or not.
    int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (fd >= 0) ::close(fd);
    if (!ok) std::fprintf(stderr, "outbox: cannot append to %s: %s\n", path_.c_str(), std::strerror(errno));
    return ok;
}

std::vector<nlohmann::json> Outbox::lines() const {
    std::vector<nlohmann::json> result;
    WholeFile file = readFile(path_);
    if (!file) return result;
    std::istringstream in(file.bytes);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) result.push_back(std::move(j));
    }
    return result;
}

}  // namespace engine
