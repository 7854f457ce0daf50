#pragma once
// Files a run that was killed leaves behind: the temporaries of a whole-file write that never reached
// its rename, and a half-built replacement database.

#include <initializer_list>
#include <string_view>

#include "engine/services/Files.h"

namespace brioluz {

// Removes every file of the directory whose name begins with one of the prefixes; the number removed.
// Only for names that no running code is writing: it is meant for the start, before any write.
int removeStaleFiles(engine::Files& files, engine::BaseDirectory dir,
                     std::initializer_list<std::string_view> prefixes);

}  // namespace brioluz
