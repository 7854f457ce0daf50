#pragma once

#include <string>

namespace engine {

// The outcome of a SQLite call: SQLite's result code and, on failure, its message.
struct SqlStatus {
    int code = 0;  // SQLITE_OK
    std::string message;

    bool ok() const { return code == 0; }
    explicit operator bool() const { return ok(); }
};

}  // namespace engine
