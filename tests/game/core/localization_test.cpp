// The text lookup: one "key;text" line per key in the selected language's table.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "game/core/localization.h"

namespace {

game::localization* table(eng::test_runner& runner, const std::string& lines) {
  eng::resources::register_text("lang/test_table", lines);
  game::localization* loc = nullptr;
  runner.build([&] {
    auto* go = eng::scene::create_object("localization");
    loc = go->add_component<game::localization>();
    loc->all = {"lang/test_table"};
    loc->set_lang();
  });
  return loc;
}

TEST(Localization, LookupRulesForWellAndBadlyFormedLines) {
  eng::test_runner runner;
  game::localization* loc = table(runner,
                                  "systemLanguage;English\n"
                                  "twice;first\n"
                                  "twice;second\n"
                                  "cut;text;ignored after the second\n"
                                  "empty;\n"
                                  "no_separator\n"
                                  ";no key\n"
                                  "last;no line break at the end");
  struct row {
    const char* key;
    const char* shown;
  };
  for (row r : {row{"systemLanguage", "English"}, row{"twice", "first"}, row{"cut", "text"},
                row{"empty", "$empty"}, row{"no_separator", "$no_separator"}, row{"missing", "$missing"},
                row{"last", "no line break at the end"}})
    EXPECT_EQ(loc->find_string(r.key), r.shown) << r.key;
  eng::resources::clear_registered();
}

// Mended: a table saved with "\r\n" line ends gave every text a trailing '\r', and a leading
// byte-order mark hid the first key.
TEST(Localization, WindowsLineEndsAndAByteOrderMarkAreNotPartOfTheText) {
  eng::test_runner runner;
  game::localization* loc =
      table(runner, "\xEF\xBB\xBFsystemLanguage;English\r\nzone_lable;ZONE\r\nempty;\r\n");
  EXPECT_EQ(loc->find_string("systemLanguage"), "English");
  EXPECT_EQ(loc->find_string("zone_lable"), "ZONE");
  EXPECT_EQ(loc->find_string("empty"), "$empty");
  eng::resources::clear_registered();
}

TEST(Localization, AnIndexOutsideTheListLoadsNothing) {
  eng::test_runner runner;
  game::localization* loc = table(runner, "k;v\n");
  loc->selected_lang = 3;
  loc->set_lang();
  EXPECT_EQ(loc->find_string("k"), "$k");
  loc->selected_lang = -1;
  loc->set_lang();
  EXPECT_EQ(loc->find_string("k"), "$k");
  eng::resources::clear_registered();
}

}  // namespace
