// A restart of the game with the same data folder: every stored value survives, and the second start
// loads what the first one left rather than the scene's defaults.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "core_fixture.h"
#include "engine/settings/settings.h"
#include "game/core/localization.h"
#include "game/core/tovik.h"

namespace {

using eng::settings;
using game::tovik;

struct stored {
  std::map<std::string, int> ints;
  std::string current_skin;
};

stored snapshot() {
  stored s;
  for (const std::string& k : core_test::every_key)
    if (k != "current_skin") s.ints[k] = settings::get_int(k);
  s.current_skin = settings::get_string("current_skin");
  return s;
}

TEST(Restart, ASecondRunWithTheSameFolderKeepsEveryStoredValue) {
  // Each run keeps its store in its own runner's data folder; the file goes from the first to the second
  // as a player's save would, so two checkouts testing at once never share one.
  std::string saved;
  stored first;
  {
    core_test::main_scene m;
    const std::string db = m.runner.data_dir() + "/settings.db";
    ASSERT_TRUE(settings::open_file(db));
    m.start();
    // A played session: each writer stores its group at once.
    game::player& pl = m.pl();
    pl.crown_count = tovik::cod(3);
    pl.crown_UPG[1].status = true;
    m.sl().save_crowns_upgrades();
    pl.skins_SHOP[2].status = true;
    pl.current_skin = pl.skins_SHOP[2].GO;
    m.sl().save_shop();
    pl.enable_music = false;
    game::S::LOC->selected_lang = 1;
    m.sl().save_sets();
    pl.help.language = true;  // chosen on the language screen: the next launch does not ask again
    m.sl().save_help();
    pl.max_score = tovik::cod(777);
    m.sl().save_max_score();
    pl.rate.rate_wait = 2;
    pl.rate.rated = true;
    m.sl().save_rate();
    m.lv().start_from_flight = true;
    m.sl().save_start_from();
    m.runner.step(30);
    first = snapshot();
    settings::close();
    std::ifstream in(db, std::ios::binary);
    saved.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_FALSE(saved.empty());
  {
    core_test::main_scene m;
    const std::string db = m.runner.data_dir() + "/settings.db";
    std::ofstream(db, std::ios::binary) << saved;
    ASSERT_TRUE(settings::open_file(db));
    m.start();
    m.runner.step(30);
    const stored second = snapshot();
    EXPECT_EQ(second.ints, first.ints);
    EXPECT_EQ(second.current_skin, first.current_skin);
    game::player& pl = m.pl();
    EXPECT_EQ(tovik::decod(pl.crown_count), 3);
    EXPECT_TRUE(pl.crown_UPG[1].status);
    EXPECT_EQ(pl.current_skin, pl.skins_SHOP[2].GO);
    EXPECT_FALSE(pl.enable_music);
    EXPECT_EQ(game::S::LOC->selected_lang, 1);
    EXPECT_EQ(tovik::decod(pl.max_score), 777);
    EXPECT_TRUE(pl.rate.rated);
    EXPECT_TRUE(m.lv().start_from_flight);
    settings::close();
  }
}

}  // namespace
