// The text lookup: one "key;text" line per key in the selected language's table.
#include <gtest/gtest.h>

#include <string>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "content/scenes/main_game_scene.h"
#include "content/templates/ui/ui_looks.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/render/font.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings.h"
#include "engine/test/test_runner.h"
#include "engine/ui/ui_text.h"
#include "game/core/S.h"
#include "game/core/get_string.h"
#include "game/core/localization.h"
#include "game/core/player.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"

namespace {

// Checks text lookup, language switching and label refresh on small in-memory tables first, then
// stored-language start-up, key coverage and glyphs on the real main scene, the sources and the
// bundled fonts. The single-table tests use this helper, which registers the text before the build
// because set_lang is called inside it. The switching tests use two_tables, whose label makes a
// switch visible on screen text. Registered tables are cleared when a test is done with them, by
// an explicit call or by the destructor of two_tables, so that the next test starts without them.
game::localization* table(eng::test_runner& runner, const std::string& lines) {
  eng::resources::register_text("lang/test_table", lines);
  game::localization* loc = nullptr;
  runner.build([&] {
    auto* go = eng::scene::create_object("localization");
    loc = go->add_component<game::localization>();
    // One entry makes 0 the only valid index. selected_lang is not written here, so the tests rely
    // on it starting at 0.
    loc->all = {"lang/test_table"};
    loc->set_lang();
  });
  return loc;
}

// A text runs from the first ';' to the next one or to the line end, and the first of two equal
// keys wins. A key without a text comes back as '$' plus its name, just like an unknown key. The
// line without a key is not looked up; it stands before "last" to show that it does not stop the
// reading.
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
  // The first key follows the three mark bytes directly, so it is found only if they are stripped.
  // The \xBF escape ends there because 's' is no hex digit; a key starting with a to f would be
  // swallowed by it.
  game::localization* loc =
      table(runner, "\xEF\xBB\xBFsystemLanguage;English\r\nzone_lable;ZONE\r\nempty;\r\n");
  EXPECT_EQ(loc->find_string("systemLanguage"), "English");
  EXPECT_EQ(loc->find_string("zone_lable"), "ZONE");
  // With the '\r' kept, this text would be one character long and would be returned instead of the
  // key's name.
  EXPECT_EQ(loc->find_string("empty"), "$empty");
  eng::resources::clear_registered();
}

TEST(Localization, AnIndexOutsideTheListLoadsNothing) {
  eng::test_runner runner;
  game::localization* loc = table(runner, "k;v\n");
  // set_lang is called directly, with no frame in between that could put the index back first. The
  // table already loaded has to go as well, so even the valid key "k" is missed.
  loc->selected_lang = 3;
  loc->set_lang();
  EXPECT_EQ(loc->find_string("k"), "$k");
  loc->selected_lang = -1;
  loc->set_lang();
  EXPECT_EQ(loc->find_string("k"), "$k");
  eng::resources::clear_registered();
}

// Two tables and a registered label, as the main scene holds them.
struct two_tables {
  // Declared first, so the engine is up before the constructor body builds the scene and goes down
  // only after the destructor body has cleared the tables.
  eng::test_runner runner;
  game::localization* loc = nullptr;
  game::get_string* label = nullptr;
  eng::ui_text* shown = nullptr;
  two_tables() {
    eng::resources::register_text("lang/t_en", "systemLanguage;English\nhello;Hello\nlang_full;English\n");
    eng::resources::register_text("lang/t_ru", "systemLanguage;Russian\nhello;Привет\nlang_full;Русский\n");
    runner.build([&] {
      auto* reg = eng::scene::create_object("_S")->add_component<game::S>();
      loc = eng::scene::create_object("localization")->add_component<game::localization>();
      loc->all = {"lang/t_en", "lang/t_ru"};
      reg->ref_LOC = loc;
      eng::object* o = eng::scene::create_object("label");
      shown = o->add_component<eng::ui_text>();
      label = o->add_component<game::get_string>();
      // A piece starting with '$' is literal text without the '$', "s>" gives a space and anything
      // else is a key. The four pieces thus join to "<b>", "Hello", " " and "!", shown as
      // "<b>Hello !".
      label->ID = {"$<b>", "hello", "s>", "$!"};
    });
    // The label has written its text once this frame is over, so tests can read it straight after
    // construction.
    runner.step(1);
  }
  ~two_tables() { eng::resources::clear_registered(); }
};

TEST(Localization, AWrittenLanguageTakesEffectOnceInTheNextFrameAndRefreshesTheTexts) {
  two_tables t;
  EXPECT_EQ(t.shown->text(), "<b>Hello !") << "a label writes its interface text";
  t.loc->selected_lang = 0;
  t.loc->selected_lang = 1;  // twice in one frame: only the last counts
  EXPECT_EQ(t.loc->find_string("hello"), "Hello") << "nothing changes before the next frame";
  t.runner.step(1);
  EXPECT_EQ(t.loc->find_string("hello"), "Привет");
  EXPECT_EQ(t.shown->text(), "<b>Привет !");
  t.loc->selected_lang = 5;  // outside the list: put back
  t.runner.step(1);
  // The index returns to 1, the language last applied, and not to the start of the list.
  EXPECT_EQ(t.loc->selected_lang, 1);
  EXPECT_EQ(t.shown->text(), "<b>Привет !");
}

// No frame is stepped in this test, so each switch has to be complete, label included, when its
// call returns.
TEST(Localization, SetLangNSwitchesAtOnceAndStoresOnlyAChange) {
  two_tables t;
  t.loc->set_lang_N(0);
  EXPECT_FALSE(eng::settings::has_key("cur_language")) << "the loaded index: no store";
  t.loc->set_lang_N(1);
  EXPECT_EQ(t.shown->text(), "<b>Привет !") << "at once, not at the next frame";
  // From 1, the last of two tables, the next index would be 2, so it goes back to 0. That also
  // leaves the system language below a real change to make.
  t.loc->next_lang();
  EXPECT_EQ(t.loc->selected_lang, 0) << "wraps";
  eng::application::set_system_language("Russian");
  t.loc->set_systemLanguage();
  EXPECT_EQ(t.loc->selected_lang, 1);
  eng::application::set_system_language("Klingon");
  t.loc->set_systemLanguage();
  EXPECT_EQ(t.loc->selected_lang, 1) << "no table serves it: unchanged";
  // The system language is set through a static call and not through the fixture, so it is put
  // back for the tests that follow.
  eng::application::set_system_language("English");
}

TEST(Localization, AMissingKeyShowsItsNameAndIsLoggedOnce) {
  two_tables t;
  eng::log_capture logs;
  EXPECT_EQ(t.loc->find_string("nowhere"), "$nowhere");
  EXPECT_EQ(t.loc->find_string("nowhere"), "$nowhere");
  EXPECT_EQ(logs.count(eng::log_level::warning), 1);
  EXPECT_TRUE(logs.contains("nowhere"));
}

TEST(Localization, ADestroyedLabelIsDroppedAtTheNextRefresh) {
  two_tables t;
  ASSERT_EQ(t.loc->texts.size(), 1u);
  // The object is destroyed at the end of the frame, hence the step before the switch. The switch
  // to 1 then triggers the refresh that drops the dead entry.
  eng::scene::destroy(&t.label->game_object());
  t.runner.step(1);
  t.loc->set_lang_N(1);
  EXPECT_TRUE(t.loc->texts.empty());
}

// The stored language shows after a restart: the store's index is applied before the first frame and
// the menus' texts change to it.
TEST(Localization, AStoredRussianShowsRussianAfterARestart) {
  eng::test_runner runner(2);
  content::register_main_game_scene();
  ASSERT_TRUE(runner.load("main_game_scene"));
  runner.step(1);
  // Written between the two loads, so that the second load finds them stored, as a restarted game
  // would.
  for (const char* k : {"language", "main_start", "main_game"}) eng::settings::set_int(k, 1);
  eng::settings::set_int("cur_language", 1);
  ASSERT_TRUE(runner.load("main_game_scene"));
  runner.step(3);
  EXPECT_EQ(game::S::LOC->selected_lang, 1);
  runner.step(60);  // the tavern's first screen is up
  EXPECT_EQ(game::S::LOC->find_string("zone_lable"), "ЗОНА");
  // The labels on screen read Russian, none English.
  int russian = 0;
  for (game::get_string* g : eng::scene::find_objects_of_type<game::get_string>()) {
    // Only labels made of a single key can be compared with a table entry directly; joined pieces
    // and literals are passed over.
    if (g->ID.size() != 1 || g->ID[0].empty() || g->ID[0][0] == '$') continue;
    const game::localization& loc = *game::S::LOC;
    // A key whose text is the same in both languages would fail here too.
    EXPECT_NE(g->value, loc.find_string_in_lang(g->ID[0], 0)) << g->ID[0];
    if (g->value == loc.find_string_in_lang(g->ID[0], 1)) ++russian;
  }
  EXPECT_GT(russian, 0);
}

// Every key the game's code asks for has a text in every table. The keys are read from the sources: the
// guide's lines, direct lookups, and the localized label lists of the screens and the banner.
TEST(Localization, EveryKeyTheCodeUsesHasATextInEveryTable) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(BRAK_CONTENT_DIR).parent_path();
  std::set<std::string> keys;
  // Finds only keys written as a literal first argument; a key put together at run time is not
  // seen.
  const std::regex single(R"re((?:call_plane_girl_str|find_string)\(\s*"([^"]+)")re");
  // A brace list that starts with a text piece (or the banner's size tag).
  const std::regex list(R"re(\{\s*((?:_size|"[^"]*")[^{}]*)\})re");
  const std::regex literal(R"re("([^"]*)")re");
  for (const char* dir : {"game", "content"})
    for (const auto& f : fs::recursive_directory_iterator(root / dir)) {
      if (f.path().extension() != ".cpp") continue;
      std::ifstream in(f.path());
      std::stringstream ss;
      ss << in.rdbuf();
      const std::string src = ss.str();
      for (std::sregex_iterator it(src.begin(), src.end(), single), end; it != end; ++it)
        keys.insert((*it)[1]);
      for (std::sregex_iterator it(src.begin(), src.end(), list), end; it != end; ++it) {
        // Needs a name of its own, since the iterator over its literals points into it.
        const std::string body = (*it)[1];
        // Only the lists handed to a label, the guide or the banner: the call stands shortly before.
        const auto at = static_cast<std::size_t>(it->position());
        // Takes up to 160 characters before the list without letting the unsigned subtraction
        // wrap: at 500 it starts at 340, at 50 it takes the first 50.
        const std::string before = src.substr(at > 160 ? at - 160 : 0, at > 160 ? 160 : at);
        bool label_list = false;
        for (const char* call : {"label(", "button(", "toggle(", "dialog(", "set_string(", "set_ID(",
                                 "call_plane_girl(", "std::string> k", "keys.insert("}) {
          // The nearest call counts only if no ';' lies between it and the list, which means both
          // are in one statement.
          const auto c = before.rfind(call);
          if (c != std::string::npos && before.find(';', c) == std::string::npos) label_list = true;
        }
        if (!label_list) continue;
        for (std::sregex_iterator l(body.begin(), body.end(), literal), e; l != e; ++l) {
          const std::string k = (*l)[1];
          // Leaves out literals, the layout pieces "n>" and "s>", and strings with a space, which
          // are taken as plain text and not as keys.
          if (k.empty() || k[0] == '$' || k == "n>" || k == "s>" || k.find(' ') != std::string::npos)
            continue;
          keys.insert(k);
        }
      }
    }
  ASSERT_GT(keys.size(), 40u) << "the scan found the screens' keys";
  for (const char* table : {"english", "russian"}) {
    std::ifstream in(root / "content" / "lang" / (std::string(table) + ".txt"));
    std::set<std::string> have;
    for (std::string line; std::getline(in, line);) {
      // A key with nothing after its ';' does not count as having a text: in "k;" the cut is 1 and
      // 2 < 2 is false.
      const auto cut = line.find(';');
      if (cut != std::string::npos && cut + 1 < line.size()) have.insert(line.substr(0, cut));
    }
    for (const std::string& k : keys) EXPECT_TRUE(have.count(k)) << table << " has no \"" << k << "\"";
  }
}

TEST(Localization, CyrillicDrawsWithTheBundledFonts) {
  for (const auto& f : {eng::font::get_default(), content::bold_font()}) {
    ASSERT_TRUE(f && f->loaded());
    // U'Ё' lies outside the unbroken Unicode run from U'А' to U'я', so a font loaded with that run
    // alone would fail on it.
    for (char32_t c : {U'Ж', U'Ё', U'я', U'Щ'}) EXPECT_NE(f->find_glyph(c), nullptr) << f->path();
  }
}

}  // namespace
