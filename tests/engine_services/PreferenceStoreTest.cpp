#include "engine/sim/services/FilePreferenceStore.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TempFolder.h"
#include "engine/services/AtomicFile.h"

using namespace engine;

namespace {
struct Preferences : ::testing::Test {
    TempFolder dir;
    FilePreferenceStore store{dir.path()};
};
}  // namespace

TEST_F(Preferences, TypesRoundTripAndAbsentStaysAbsent) {
    ASSERT_TRUE(store.write("app", {{"indiceDelTema", 2.0},
                                    {"notifTime", 1768467600.0},
                                    {"ratio", 0.25},
                                    {"zero", 0.0},
                                    {"rate", std::string("0")},
                                    {"empty", std::string()},
                                    {"notifCateg", std::string("0,3,17")},
                                    {"accent", std::string("Depresión ~ ¡sí!")}}));
    FilePreferenceStore reopened(dir.path());
    EXPECT_EQ(reopened.readNumber("app", "indiceDelTema"), 2.0);
    EXPECT_EQ(reopened.readNumber("app", "notifTime"), 1768467600.0);
    EXPECT_EQ(reopened.readNumber("app", "ratio"), 0.25);
    EXPECT_EQ(reopened.readNumber("app", "zero"), 0.0);
    EXPECT_EQ(reopened.readText("app", "rate"), "0");
    EXPECT_EQ(reopened.readText("app", "empty"), "");
    EXPECT_EQ(reopened.readText("app", "accent"), "Depresión ~ ¡sí!");

    EXPECT_FALSE(reopened.read("app", "notifSchedule")) << "never written";
    EXPECT_FALSE(reopened.readText("app", "indiceDelTema")) << "a number is not read as text";
    EXPECT_FALSE(reopened.readNumber("app", "rate")) << "a text is not read as a number";
    EXPECT_FALSE(reopened.read("other", "indiceDelTema")) << "categories are separate";
}

TEST_F(Preferences, LaterWritesKeepTheOtherKeys) {
    ASSERT_TRUE(store.write("app", {{"indiceDelTema", 2.0}, {"rate", std::string("0")}}));
    ASSERT_TRUE(store.write("app", {{"indiceDelTema", 5.0}}));
    EXPECT_EQ(store.readNumber("app", "indiceDelTema"), 5.0);
    EXPECT_EQ(store.readText("app", "rate"), "0");
    ASSERT_TRUE(store.write("app", {{"rate", 3.0}}));
    EXPECT_EQ(store.readNumber("app", "rate"), 3.0) << "a key may change its type";
}

TEST_F(Preferences, AFailingCallWritesNothing) {
    ASSERT_TRUE(store.write("app", {{"isLike", 0.0}}));
    EXPECT_FALSE(store.write("app", {{"isLike", 1.0}, {"bad", std::nan("")}}));
    EXPECT_EQ(store.readNumber("app", "isLike"), 0.0);
    EXPECT_FALSE(store.read("app", "bad"));
}

TEST_F(Preferences, CategoryNamesCannotReachOtherFiles) {
    for (const char* category : {"", "../app", "a/b", ".hidden", "app.json"}) {
        EXPECT_FALSE(store.write(category, {{"k", 1.0}})) << category;
        EXPECT_FALSE(store.read(category, "k")) << category;
    }
}

TEST_F(Preferences, AnUnreadableFileReadsAsEmpty) {
    ASSERT_TRUE(writeFileAtomically(dir / "app.json", "{not json"));
    EXPECT_FALSE(store.read("app", "indiceDelTema"));
    ASSERT_TRUE(store.write("app", {{"indiceDelTema", 2.0}}));
    EXPECT_EQ(store.readNumber("app", "indiceDelTema"), 2.0);
}
