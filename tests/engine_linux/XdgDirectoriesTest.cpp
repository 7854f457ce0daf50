/*
 * Checks how the session's base folders are worked out from environment variables and the text of
 * the user-dirs file, and how an app's own folders are placed inside them. The environment comes
 * in as a lookup function, so the tests use a map and never depend on the machine they run on. A
 * bad variable or line falls back to a default under HOME, but without a usable HOME there is no
 * result at all.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/linux/XdgDirectories.h"

using namespace engine;

namespace {

EnvironmentLookup fakeEnvironment(std::map<std::string, std::string> vars) {
    // The map is captured by value because the lookup outlives this call. A missing name gives
    // nullopt and not an empty string, so a variable that is set but empty can be tested as a case
    // of its own.
    return [vars](const char* name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

}  // namespace

TEST(XdgDirectories, VariablesMustBeAbsoluteElseTheDefaultsUnderHome) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string data, config, cache;
    };
    // The last row has one relative path and one empty value; both are ignored, each on its own,
    // in favour of the default under HOME.
    for (const auto& c : std::vector<Case>{
             {{{"HOME", "/home/ana"}}, "/home/ana/.local/share", "/home/ana/.config", "/home/ana/.cache"},
             {{{"HOME", "/home/ana"},
               {"XDG_DATA_HOME", "/d"},
               {"XDG_CONFIG_HOME", "/c"},
               {"XDG_CACHE_HOME", "/k"}},
              "/d",
              "/c",
              "/k"},
             {{{"HOME", "/home/ana"}, {"XDG_DATA_HOME", "relative/data"}, {"XDG_CONFIG_HOME", ""}},
              "/home/ana/.local/share",
              "/home/ana/.config",
              "/home/ana/.cache"},
         }) {
        auto d = xdgDirectories(fakeEnvironment(c.env));
        ASSERT_TRUE(d);
        EXPECT_EQ(d->dataHome, c.data);
        EXPECT_EQ(d->configHome, c.config);
        EXPECT_EQ(d->cacheHome, c.cache);
        EXPECT_EQ(d->pictures, "/home/ana/Pictures");
    }
    EXPECT_FALSE(xdgDirectories(fakeEnvironment({})));
    // A relative HOME is as useless as none, since the defaults are built on it.
    EXPECT_FALSE(xdgDirectories(fakeEnvironment({{"HOME", "ana"}})));
}

TEST(XdgDirectories, PicturesFolderFromUserDirs) {
    struct Case {
        std::string userDirs;
        std::optional<std::string> pictures;
    };
    // A value counts only if it is quoted and is either absolute or starts with $HOME/ and goes on
    // to name a folder. So "$HOME/" alone, which is the home folder itself, is refused, and so is
    // $HOMEWORK, which merely begins with the same letters.
    for (const auto& c : std::vector<Case>{
             {"XDG_PICTURES_DIR=\"$HOME/Imágenes\"\n", "/home/ana/Imágenes"},
             {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Escritorio\"\n"
              "XDG_PICTURES_DIR=\"/media/fotos\"\n",
              "/media/fotos"},
             {"XDG_PICTURES_DIR=\"$HOME/\"\n", std::nullopt},
             {"XDG_PICTURES_DIR=$HOME/unquoted\n", std::nullopt},
             {"XDG_PICTURES_DIR=\"relative\"\n", std::nullopt},
             {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", std::nullopt},
             {"", std::nullopt},
         }) {
        EXPECT_EQ(picturesDirectory(c.userDirs, "/home/ana"), c.pictures) << c.userDirs;
    }
    // The refused line leads back to the default Pictures folder; the call as a whole still
    // succeeds.
    auto d = xdgDirectories(fakeEnvironment({{"HOME", "/home/ana"}}),
                            std::string_view("XDG_PICTURES_DIR=\"$HOME/\"\n"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->pictures, "/home/ana/Pictures");
}

TEST(PhoneFolders, TheAppsFoldersInsideTheSessionsOwn) {
    XdgDirectories xdg{"/h", "/h/data", "/h/config", "/h/cache", "/h/Fotos"};
    // The second argument names the folders under data, config and cache, the third the one inside
    // the pictures folder.
    PhoneFolders f = PhoneFolders::forApp(xdg, "notes", "Notes");
    EXPECT_EQ(f.applicationSupport, "/h/data/notes");
    EXPECT_EQ(f.documents, "/h/data/notes/Documents");
    EXPECT_EQ(f.temporary, "/h/cache/notes");
    EXPECT_EQ(f.preferences, "/h/config/notes");
    EXPECT_EQ(f.gallery, "/h/Fotos/Notes");
    EXPECT_EQ(f.notificationsFile, "/h/data/notes/notifications.json");
}
