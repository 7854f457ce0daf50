/*
 * Reads the same string in two independent ways, as an operating system and as a store, with Other
 * and None as the answers for a name that fits neither.
 */
#include "model/Platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brioluz;

TEST(Platform, ReadsTheSystemNames) {
    struct Case {
        std::string name;
        Platform platform;
        Store store;
    };
    // Each name goes through both readers, so google gives Platform::Other together with
    // Store::Google. The match is case-sensitive: Android with a capital gives Other.
    for (const auto& c : std::vector<Case>{{"android", Platform::Android, Store::None},
                                           {"ios", Platform::Ios, Store::None},
                                           {"linux", Platform::Linux, Store::None},
                                           {"google", Platform::Other, Store::Google},
                                           {"apple", Platform::Other, Store::Apple},
                                           {"amazon", Platform::Other, Store::Amazon},
                                           {"Android", Platform::Other, Store::None},
                                           {"", Platform::Other, Store::None}}) {
        EXPECT_EQ(platformNamed(c.name), c.platform) << c.name;
        EXPECT_EQ(storeNamed(c.name), c.store) << c.name;
    }
}
