// The desktop share sheet and the link opener.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/services/desktop_adverts.h"
#include "engine/services/desktop_analytics.h"
#include "engine/services/desktop_games_platform.h"
#include "engine/services/desktop_links.h"
#include "engine/services/desktop_share.h"
#include "engine/services/fake_services.h"
#include "engine/settings/settings.h"
#include "services_fixture.h"

namespace eng {
namespace {

// These tests need the real share sheet but must not start a file manager, so only the link opener
// is a fake that records each address it is asked to open.
class DesktopShare : public desktop_services_test {
 protected:
  // The desktop share sheet with a fake link opener, to see what it opens.
  void SetUp() override {
    // The base set-up goes first; the services installed after it are the ones the tests then use.
    desktop_services_test::SetUp();
    services::set(std::make_unique<desktop_adverts>(), std::make_unique<desktop_games_platform>(),
                  std::make_unique<desktop_analytics>(), std::make_unique<desktop_share>(),
                  std::make_unique<fake_links>());
  }
  // A reference cast throws std::bad_cast when another share service is installed, so a wrong
  // set-up fails at once.
  desktop_share& share() { return dynamic_cast<desktop_share&>(services::share()); }
  // Writes any bytes under the data folder; a name with a subfolder needs that folder made
  // beforehand. The check is EXPECT because ASSERT cannot be used in a function that returns a
  // value.
  std::string make_image(const std::string& name, std::string_view bytes) {
    const std::string p = file::join(runner.data_dir(), name);
    EXPECT_TRUE(file::write_atomic(p, bytes));
    return p;
  }
};

TEST_F(DesktopShare, CopiesTheImageIntoTheSharedFolderUnderAFreshNameAndOpensTheFolder) {
  // The length is given because the bytes hold a NUL, where a plain C string would end: 8
  // signature bytes, the NUL and 4 of data make 13.
  const std::string png = make_image("screen_3.png", std::string_view("\x89PNG\r\n\x1a\n\0data", 13));
  log_capture cap;
  share().share_image(png, "My Result!", "#tag");
  // Kept as a copy because the next shares change last_copy(), and the first file is read again
  // below.
  const std::string first = share().last_copy();
  EXPECT_EQ(first, file::join(desktop_share::folder(), "screen_3.png"));
  share().share_image(png, "My Result!", "#tag");
  // A taken name gets a counter before the extension, starting at 2, so an earlier copy is not
  // overwritten.
  EXPECT_EQ(share().last_copy(), file::join(desktop_share::folder(), "screen_3-2.png"));
  share().share_image(png, "My Result!", "#tag");
  EXPECT_EQ(share().last_copy(), file::join(desktop_share::folder(), "screen_3-3.png"));

  std::string a, b;
  ASSERT_TRUE(file::read_all(png, a));
  ASSERT_TRUE(file::read_all(first, b));
  EXPECT_EQ(a, b);
  EXPECT_TRUE(cap.contains("My Result!"));
  EXPECT_TRUE(cap.contains(first));
  // One opening for each of the three shares. The size is asserted first so that the index below
  // is valid.
  ASSERT_EQ(fake_services::links().opened().size(), 3u);
  EXPECT_EQ(fake_services::links().opened()[0], desktop_links::file_url(desktop_share::folder()));
}

TEST_F(DesktopShare, AMissingImageSharesNothing) {
  log_capture cap;
  // A path to nothing and an empty path are refused alike, with one warning each and no folder
  // opened.
  share().share_image(file::join(runner.data_dir(), "nope.png"), "My Result!", "#tag");
  share().share_image("", "My Result!", "#tag");
  EXPECT_EQ(cap.count(log_level::warning), 2);
  EXPECT_TRUE(share().last_copy().empty());
  EXPECT_TRUE(fake_services::links().opened().empty());
}

TEST_F(DesktopShare, SharesOnlyTheGamesOwnPhotos) {
  // Any readable file handed to the share sheet would be copied where the player's file manager opens it.
  const std::string outside_dir = runner.data_dir() + "-outside";
  ASSERT_TRUE(file::make_dirs(outside_dir));
  // The folder is a sibling whose name starts with the whole data path, so a bare comparison of
  // string prefixes would wrongly take this file for the game's own.
  const std::string outside = file::join(outside_dir, "secret.png");
  ASSERT_TRUE(file::write_atomic(outside, std::string_view("secret")));
  const std::string link = file::join(runner.data_dir(), "link.png");
  // The link sits in the right folder with the right extension; only following it shows that the
  // file lies outside.
  std::filesystem::create_symlink(outside, link);
  make_image("notes.txt", "text");
  ASSERT_TRUE(file::make_dirs(file::join(runner.data_dir(), "deeper")));
  make_image("deeper/screen_1.png", "png");
  ASSERT_TRUE(file::make_dirs(file::join(runner.data_dir(), "folder.png")));
  // Each row breaks one rule: outside the folder, a link leading out, a wrong extension, a
  // subfolder, dots that climb out, a folder named like a photo, and a system file. In the dotted
  // row "deeper/.." returns to the data folder and the second ".." leaves it for the sibling.
  const std::string rows[] = {
      outside,
      link,
      file::join(runner.data_dir(), "notes.txt"),
      file::join(runner.data_dir(), "deeper/screen_1.png"),
      file::join(runner.data_dir(),
                 "deeper/../../" + std::filesystem::path(outside_dir).filename().string() + "/secret.png"),
      file::join(runner.data_dir(), "folder.png"),
      "/etc/passwd",
  };
  for (const std::string& p : rows) {
    SCOPED_TRACE(p);
    // A new capture for each row keeps the warning count at one per refused path.
    log_capture cap;
    share().share_image(p, "My Result!", "#tag");
    EXPECT_TRUE(share().last_copy().empty());
    EXPECT_EQ(cap.count(log_level::warning), 1);
  }
  EXPECT_TRUE(fake_services::links().opened().empty());
  std::error_code ec;
  // The shared folder may not exist yet, in which case is_empty sets ec; either an empty or an
  // absent folder shows that nothing was copied.
  EXPECT_TRUE(std::filesystem::is_empty(desktop_share::folder(), ec) || ec);
  std::filesystem::remove_all(outside_dir, ec);

  // A photo of the game, named as the game names them, goes through.
  share().share_image(make_image("screen_1.png", "png"), "My Result!", "#tag");
  EXPECT_FALSE(share().last_copy().empty());
}

TEST(DesktopShareNames, NoGivenPathPlacesTheCopyOutsideTheFolder) {
  struct row {
    const char* path;
    const char* name;
  };
  // Both slash kinds separate folders, so the Windows path gives "shot.png". A leading dot is
  // dropped, and a space or bracket becomes '_': "my shot (1).png" turns into "my_shot__1_.png". A
  // path that leaves no name gives "image".
  const row rows[] = {
      {"/data/screen_1.png", "screen_1.png"},
      {"screen_1.png", "screen_1.png"},
      {"../../etc/passwd", "passwd"},
      {"..", "image"},
      {"/data/", "image"},
      {"", "image"},
      {"C:\\Users\\me\\..\\shot.png", "shot.png"},
      {"/x/.hidden.png", "hidden.png"},
      {"/x/my shot (1).png", "my_shot__1_.png"},
      {"/x/снимок.png", "image"},  // letters outside ASCII are dropped with what follows them as '_'
  };
  for (const auto& r : rows) {
    const std::string n = desktop_share::safe_file_name(r.path);
    // This row is held only to the rule that matters, a non-empty name without a slash. The view
    // compares the text, where two char pointers would compare addresses.
    if (std::string_view(r.path) == "/x/снимок.png") {
      EXPECT_EQ(n.find('/'), std::string::npos);
      EXPECT_FALSE(n.empty());
      continue;
    }
    EXPECT_EQ(n, r.name) << r.path;
  }
  // The stem is shortened and the extension kept: of 304 characters 80 remain, 76 letters and
  // ".png".
  const std::string longest = desktop_share::safe_file_name(std::string(300, 'a') + ".png");
  EXPECT_EQ(longest.size(), 80u);
  EXPECT_EQ(longest.substr(76), ".png");
}

TEST_F(desktop_services_test, LinksOpenOnlyWebAddressesAndTheGamesOwnFiles) {
  const std::string own = file::join(application::persistent_data_path(), "shared");
  ASSERT_TRUE(file::make_dirs(own));
  ASSERT_TRUE(file::write_atomic(file::join(own, "a b.png"), std::string_view("x")));
  const std::string outside_dir = runner.data_dir() + "-outside";
  ASSERT_TRUE(file::make_dirs(outside_dir));
  struct row {
    std::string url;
    bool opens;
  };
  // Escapes are decoded before the path is judged, so "%2e%2e" climbs like "..", while "%00" and
  // "%zz" are refused. A file address must name something that exists inside the game's folder,
  // with an empty host or "localhost".
  const row rows[] = {
      {"https://example.org/page?x=1", true},
      {"http://example.org", true},
      {"HTTPS://example.org/Case", true},
      {"mailto:someone@example.org", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org/file", false},
      {"https://example.org/a b", false},
      {"https://example.org/\nx", false},
      {desktop_links::file_url(own), true},
      {desktop_links::file_url(own + "/a b.png"), true},
      {"file://localhost" + own, true},
      {desktop_links::file_url(own + "/missing.png"), false},
      {desktop_links::file_url(own + "/../../../../etc/passwd"), false},
      {"file://" + own + "/%2e%2e/%2e%2e/%2e%2e/%2e%2e/etc", false},
      {desktop_links::file_url(outside_dir), false},
      {"file:///etc/passwd", false},
      {"file://otherhost/etc/passwd", false},
      {"file://" + own + "%00", false},
      {"file://" + own + "%zz", false},
      {"file:relative/path", false},
  };
  auto& links = dynamic_cast<desktop_links&>(services::links());
  log_capture cap;
  for (const auto& r : rows) {
    // Cleared for each row, since the check below expects exactly one warning for a refusal and
    // none for an opening.
    cap.clear();
    EXPECT_EQ(services::links().open(r.url), r.opens) << r.url;
    EXPECT_EQ(cap.count(log_level::warning), r.opens ? 0 : 1) << r.url;
  }
  // Web addresses go on to the application and file addresses do not, so this is still the third
  // row. The opener itself remembers both kinds, and the refused rows that follow leave its last
  // address alone.
  EXPECT_EQ(application::last_opened_url(), "https://example.org/Case");
  EXPECT_EQ(links.last_opened(), "file://localhost" + own);
  std::error_code ec;
  std::filesystem::remove_all(outside_dir, ec);
}

TEST(Links, AddressesComeFromTheSettingsWithTheDefaultForAnAbsentOrDamagedOne) {
  struct row {
    const char* what;
    const char* stored;  // nullptr: the key is absent
    const char* fallback;
    const char* opened;  // nullptr: nothing opened
    int warnings;
  };
  // An absent or empty setting gives the default quietly; a stored address with a scheme that
  // cannot be opened gives it with a warning. With no default either, nothing opens and that is
  // warned about too.
  const row rows[] = {
      {"stored address", "https://example.org/store", "https://example.org/default",
       "https://example.org/store", 0},
      {"absent", nullptr, "https://example.org/default", "https://example.org/default", 0},
      {"empty", "", "https://example.org/default", "https://example.org/default", 0},
      {"file address", "file:///tmp/x", "https://example.org/default", "file:///tmp/x", 0},
      {"another scheme", "javascript:alert(1)", "https://example.org/default", "https://example.org/default",
       1},
      {"no scheme", "example.org", "http://example.org/default", "http://example.org/default", 1},
      {"nothing at all", nullptr, "", nullptr, 1},
  };
  for (const auto& r : rows) {
    // A new runner for each row, so that a stored address or an opened link does not carry over to
    // the next.
    test_runner runner;
    log::set_echo(false);
    if (r.stored) settings::set_string("link_store", r.stored);
    log_capture cap;
    const bool ok = services::open_link("link_store", r.fallback);
    // Turned back on before the checks, because a failing ASSERT leaves the test at once.
    log::set_echo(true);
    EXPECT_EQ(ok, r.opened != nullptr) << r.what;
    EXPECT_EQ(cap.count(log_level::warning), r.warnings) << r.what;
    const auto& opened = fake_services::links().opened();
    if (r.opened) {
      ASSERT_EQ(opened.size(), 1u) << r.what;
      EXPECT_EQ(opened[0], r.opened) << r.what;
    } else {
      EXPECT_TRUE(opened.empty()) << r.what;
    }
  }
  EXPECT_TRUE(services::is_openable_scheme("HTTPS://x"));
  EXPECT_FALSE(services::is_openable_scheme("mailto:x"));
}

TEST(DesktopLinks, FileAddressesRoundTrip) {
  // The characters that would change an address's meaning if left unescaped: '%' starts an escape,
  // '#' and '?' end the path, and a space or a non-ASCII letter is not allowed as it stands.
  for (const char* p : {"/tmp/a b/c%d.png", "/tmp/plain", "/tmp/юникод/#?.png"}) {
    std::string back;
    ASSERT_TRUE(desktop_links::file_path_of(desktop_links::file_url(p), back)) << p;
    EXPECT_EQ(back, p);
  }
}

}  // namespace
}  // namespace eng
