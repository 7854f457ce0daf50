/*
 * Covers the pieces that fit the engine to a Linux phone: the device profile, the command line,
 * the resource folder, notification text, sharing and opening links. Most tests pass plain values
 * or strings and compare the result, so they need no window or desktop session. The sharing test
 * puts a clipboard held in memory and a list of toasts in place of the real ones. Tests that touch
 * the disk work in a temporary folder of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/device/ContentArea.h"
#include "engine/linux/DesktopNotifier.h"
#include "engine/linux/LinuxShareSheet.h"
#include "engine/linux/LinuxSystem.h"
#include "engine/linux/PhoneProgram.h"
#include "engine/services/FolderFiles.h"
#include "engine_services/TempFolder.h"

using namespace engine;

namespace {

// The first value comes back as the profile's packageName and the last as its appVersion.
const PhoneIdentity kIdentity{"com.example.app", "Example", "example", "Example", "2.0"};

}  // namespace

TEST(PhoneProfile, TheRealScreenAsTheAppSeesIt) {
    struct Case {
        int width, height;
        double scale;
        int pixelWidth, pixelHeight;
    };
    // The scale never changes the pixel size: 720 x 1440 stays the same at 2 and at 1.75. A width
    // or height of zero or less is raised to 1, so 0 x -5 becomes 1 x 1.
    for (const auto& c : std::vector<Case>{
             {720, 1440, 2, 720, 1440},     // PinePhone
             {720, 1440, 1.75, 720, 1440},  // fractional scale
             {1080, 2340, 0, 1080, 2340},   // no scale reported
             {0, -5, 2, 1, 1},              // a window not sized yet
         }) {
        DeviceProfile p = phoneProfile(c.width, c.height, c.scale, {"12", "Pine64 PinePhone"}, kIdentity);
        EXPECT_EQ(p.pixelWidth, c.pixelWidth);
        EXPECT_EQ(p.pixelHeight, c.pixelHeight);
        EXPECT_EQ(p.platform, "linux");
        EXPECT_EQ(p.store, "none");
        EXPECT_EQ(p.apiLevel, 0);
        EXPECT_EQ(p.packageName, "com.example.app");
        EXPECT_EQ(p.appVersion, "2.0");
        EXPECT_EQ(p.model, "Pine64 PinePhone");
        EXPECT_EQ(p.statusBarHeightPx, 0);
        // Must hold for the 1 x 1 window and the missing scale too, as a content scale of 0 would
        // leave nothing to divide by when mapping touches back.
        EXPECT_GT(ContentArea::forDevice(p).scale, 0) << c.width;
    }
    LinuxSystemInfo info(phoneProfile(720, 1440, 2, {"12", "X"}, kIdentity));
    EXPECT_EQ(info.platform(), "linux");
    EXPECT_FALSE(info.androidApiLevel());
    EXPECT_FALSE(info.isSimulator());
}

TEST(PhoneProfile, SystemVersionFromOsRelease) {
    // The quotes around the value are dropped, while an unquoted value is taken as it stands.
    // Without a VERSION_ID line the result is an empty string.
    EXPECT_EQ(osReleaseVersion("NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\nID=debian\n"), "12");
    EXPECT_EQ(osReleaseVersion("ID=postmarketos\nVERSION_ID=v24.06\n"), "v24.06");
    EXPECT_EQ(osReleaseVersion("ID=arch\n"), "");
    EXPECT_EQ(osReleaseVersion(""), "");
}

TEST(PhoneOptions, CommandLine) {
    auto ok = parsePhoneOptions({"--deliver-due", "--wait", "0"});
    ASSERT_TRUE(ok.options);
    EXPECT_TRUE(ok.options->deliverDue);
    EXPECT_EQ(ok.options->waitSeconds, 0);
    auto tapped = parsePhoneOptions({"--notification", R"({"custom":{"id":3}})", "--windowed"});
    ASSERT_TRUE(tapped.options);
    EXPECT_EQ(tapped.options->notification, R"({"custom":{"id":3}})");
    EXPECT_TRUE(tapped.options->windowed);
    // An option that needs a value fails without one, --wait is accepted only together with
    // --deliver-due, and its value must be a whole number from 0 up: "-1" and "1x" fail, while "0"
    // passed above. Unknown options are errors and are not skipped.
    for (const auto& bad : std::vector<std::vector<std::string>>{{"--notification"},
                                                                 {"--wait", "5"},
                                                                 {"--deliver-due", "--wait", "-1"},
                                                                 {"--deliver-due", "--wait", "1x"},
                                                                 {"--resources"},
                                                                 {"--device", "iphone"}}) {
        auto r = parsePhoneOptions(bad);
        // Failure is reported as no options plus a message, so a caller must test options before
        // reading from it.
        EXPECT_FALSE(r.options) << bad[0];
        EXPECT_FALSE(r.error.empty());
    }
}

TEST(PhoneOptions, InstalledResourcesBesideTheProgram) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "usr/bin");
    // The folder is found relative to the program: usr/bin/notes leads to usr/share/notes. Until
    // that folder exists the answer is empty. The program file itself is never created here, so
    // only its path counts.
    EXPECT_EQ(installedResources(dir / "usr/bin/notes", "notes"), "");
    std::filesystem::create_directories(dir / "usr/share/notes");
    EXPECT_EQ(installedResources(dir / "usr/bin/notes", "notes"), dir / "usr/share/notes");
}

TEST(DesktopNotifier, BodiesAreEscapedForServersThatReadMarkup) {
    // The & has to be replaced before the angle brackets, or in one pass; otherwise the &lt; made
    // from < would become &amp;lt;.
    EXPECT_EQ(escapeBodyMarkup("Salt & <b>pepper</b>"), "Salt &amp; &lt;b&gt;pepper&lt;/b&gt;");
    EXPECT_EQ(escapeBodyMarkup("Sin marcas, «comillas» y acentos: á"), "Sin marcas, «comillas» y acentos: á");
}

namespace {

// Holds only the last text set, so each check in the sharing test sees the latest share and
// nothing from the one before.
class MemoryClipboard : public Clipboard {
  public:
    void setText(std::string_view t) override { text_ = std::string(t); }
    std::string text() const override { return text_; }

  private:
    std::string text_;
};

}  // namespace

TEST(LinuxShareSheet, TextGoesToTheClipboardWithAToast) {
    TempFolder dir;
    // All four base folders are the same empty folder, so missing.jpeg cannot be found under any
    // of them.
    FolderFiles files(dir.path(), dir.path(), dir.path(), dir.path());
    MemoryClipboard clipboard;
    std::vector<std::string> toasts;
    LinuxShareSheet share(files, clipboard, [&](const std::string& t) { toasts.push_back(t); });

    share.showSharePopup({"social", "A line", std::nullopt, "https://example.com/app"});
    // Text and link are joined by a line break, and both ways of sharing give the same form.
    EXPECT_EQ(clipboard.text(), "A line\nhttps://example.com/app");
    share.showActivitySheet({ActivityItem::text("Another line"), ActivityItem::link("https://example.com")});
    EXPECT_EQ(clipboard.text(), "Another line\nhttps://example.com");
    EXPECT_EQ(toasts, (std::vector<std::string>{"Copiado al portapapeles", "Copiado al portapapeles"}));

    // A picture that is not there is not offered, and takes no text with it.
    share.showSharePopup(
        {"social", "", SharedPicture{BaseDirectory::Temporary, "missing.jpeg"}, std::nullopt});
    // Still the two toasts from before, so the share without its picture ended without telling the
    // user that something was copied.
    EXPECT_EQ(toasts.size(), 2u);
    EXPECT_FALSE(share.canShowSharePopup("mail"));
}

TEST(LinuxUrlOpener, RefusesWhatIsNeitherAWebNorAMailAddress) {
    LinuxUrlOpener urls;
    // In turn: a local file, a script, a web address with a space in it, something shaped like a
    // command line option, and nothing at all.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "--help", ""})
        EXPECT_FALSE(urls.openUrl(url)) << url;
}
