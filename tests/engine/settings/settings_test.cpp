/*
 * Checks the key and value store that keeps the game's settings in a SQLite file. A test writes
 * through the settings calls and then looks from up to three sides: the live store, the store
 * after reopening, and a second SQLite connection that sees only what was committed. The store is
 * one state shared by the whole process, so each test works in its own temporary folder and the
 * fixture closes the store before removing it. Later tests damage the file, lock it, fill the disk
 * or kill a child process, and check which values survive and how much is logged.
 */
#include "engine/settings/settings.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Gives an empty string when the file cannot be opened, so callers that need content check for it
// separately.
std::string read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream is closed on return, so a store opened next sees all the
// bytes.
void write_bytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A second connection to the file, as another process would have: what it sees is what is on the disk.
class raw_db {
 public:
  explicit raw_db(const fs::path& p) {
    // Opening creates the file if it is absent, so the tests open their store first when they mean
    // to look at it.
    EXPECT_EQ(sqlite3_open(p.c_str(), &db_), SQLITE_OK);
    // Waits up to two seconds for a lock held by the store instead of failing at once.
    sqlite3_busy_timeout(db_, 2000);
  }
  ~raw_db() { sqlite3_close(db_); }
  // A copy would close the same connection twice.
  raw_db(const raw_db&) = delete;
  raw_db& operator=(const raw_db&) = delete;

  // Runs several statements separated by semicolons and stops at the first that fails.
  bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  // Number of keys stored, or -1 if the table cannot be read.
  int count(const char* where = "1") {
    std::string sql = std::string("SELECT count(*) FROM settings WHERE ") + where;
    sqlite3_stmt* s = nullptr;
    int n = -1;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      n = sqlite3_column_int(s, 0);
    // Finalizing ends the read, so the next count sees newer commits and no lock stays behind.
    // After a failed prepare the pointer is null, which SQLite accepts here.
    sqlite3_finalize(s);
    return n;
  }

 private:
  sqlite3* db_ = nullptr;
};

class settings_test : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "settings_test_XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself, so the folder's name can be taken
    // from it only after this call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    file_ = dir_ / "settings.db";
    log::set_echo(false);
  }
  void TearDown() override {
    // Closed before the folder goes, so that the files are no longer in use and the next test does
    // not inherit an open store.
    settings::close();
    log::set_echo(true);
    // With an error code a failed removal does not throw out of the tear-down.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Drops everything held in memory, so that the reads after it come from the file. A failed
  // ASSERT in here leaves only this helper, not the test that called it.
  void reopen() {
    settings::close();
    ASSERT_TRUE(settings::open_file(file_.string()));
  }

  fs::path dir_;
  fs::path file_;
};

TEST_F(settings_test, values_survive_closing_and_reopening_the_file) {
  log_capture logs;
  ASSERT_TRUE(settings::open_file(file_.string()));
  EXPECT_TRUE(settings::is_open());
  settings::set_int("best_score", 1234);
  settings::set_int("negative", -7);
  settings::set_string("current_skin", "rider_03");
  settings::set_int("best_score", 1500);  // an overwrite keeps only the last value
  settings::close();
  EXPECT_FALSE(settings::is_open());

  ASSERT_TRUE(settings::open_file(file_.string()));
  EXPECT_EQ(settings::get_int("best_score"), 1500);
  EXPECT_EQ(settings::get_int("negative"), -7);
  EXPECT_EQ(settings::get_string("current_skin"), "rider_03");
  // Four writes to three keys leave three rows: the overwrite replaced its row.
  EXPECT_EQ(raw_db(file_).count(), 3);
  EXPECT_EQ(logs.count(log_level::warning) + logs.count(log_level::error), 0);
}

TEST_F(settings_test, committed_writes_survive_a_process_that_never_closes) {
  // The game may be killed at any time: a write that returned is on the disk.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    settings::open_file(file_.string());
    settings::set_int("zone", 4);
    settings::set_string("lang", "Russian");
    // Skips destructors and exit handlers, so neither close() nor anything else gets a chance to
    // save late.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // The child must have ended through _exit; a crash before the writes would make the reads below
  // meaningless.
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_TRUE(settings::open_file(file_.string()));
  EXPECT_EQ(settings::get_int("zone"), 4);
  EXPECT_EQ(settings::get_string("lang"), "Russian");
}

TEST_F(settings_test, absent_keys_read_the_default) {
  settings::open_memory();
  EXPECT_FALSE(settings::has_key("missing"));
  EXPECT_EQ(settings::get_int("missing"), 0);
  EXPECT_EQ(settings::get_string("missing"), "");
  EXPECT_EQ(settings::get_int("missing", 42), 42);
  EXPECT_EQ(settings::get_string("missing", "fallback"), "fallback");
  EXPECT_FALSE(settings::has_key("missing"));  // reading does not create the key
}

TEST_F(settings_test, any_call_opens_an_in_memory_store_and_open_memory_starts_empty) {
  // With nothing open, the next call has to choose a store by itself, and the check on the file
  // shows that it chose memory.
  settings::close();
  EXPECT_FALSE(settings::is_open());
  settings::set_int("a", 1);
  EXPECT_TRUE(settings::is_open());
  EXPECT_EQ(settings::get_int("a"), 1);
  EXPECT_FALSE(fs::exists(file_));

  // Replaces the in-memory store in use, which drops its keys.
  settings::open_memory();
  EXPECT_FALSE(settings::has_key("a"));
}

TEST_F(settings_test, delete_key_and_delete_all_reach_the_file) {
  ASSERT_TRUE(settings::open_file(file_.string()));
  settings::set_int("a", 1);
  settings::set_string("b", "two");
  settings::set_int("c", 3);
  settings::delete_key("b");
  // Deleting a key that does not exist has no effect.
  settings::delete_key("never_set");
  EXPECT_FALSE(settings::has_key("b"));
  reopen();
  EXPECT_TRUE(settings::has_key("a"));
  EXPECT_FALSE(settings::has_key("b"));
  EXPECT_EQ(settings::get_string("b", "gone"), "gone");
  EXPECT_EQ(settings::get_int("c"), 3);

  settings::delete_all();
  EXPECT_FALSE(settings::has_key("a"));
  EXPECT_FALSE(settings::has_key("c"));
  reopen();
  EXPECT_FALSE(settings::has_key("a"));
  EXPECT_EQ(raw_db(file_).count(), 0);
  settings::set_int("after", 1);  // the store still works after being emptied
  reopen();
  EXPECT_EQ(settings::get_int("after"), 1);
}

TEST_F(settings_test, a_key_holds_one_type_and_reading_the_other_gives_the_default) {
  ASSERT_TRUE(settings::open_file(file_.string()));
  settings::set_int("number", 5);
  settings::set_string("digits", "12");
  // The second write changes the key's type as well as its value, so the number is gone rather
  // than kept beside the text.
  settings::set_int("changes", 1);
  settings::set_string("changes", "now text");
  // The first pass reads the live store; the reopen at its end makes the second read the file.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "in memory" : "after reopening");
    EXPECT_TRUE(settings::has_key("number"));
    EXPECT_EQ(settings::get_string("number", "def"), "def");
    EXPECT_EQ(settings::get_int("number", -1), 5);
    // Text made of digits is not converted: "12" read as a number gives the default.
    EXPECT_EQ(settings::get_int("digits", -1), -1);
    EXPECT_EQ(settings::get_string("digits"), "12");
    EXPECT_EQ(settings::get_int("changes", -1), -1);
    EXPECT_EQ(settings::get_string("changes"), "now text");
    reopen();
  }
}

TEST_F(settings_test, odd_keys_and_values_are_stored_byte_for_byte) {
  // Quotes and SQL text would break a statement with the key pasted in, the wildcards would match
  // other keys in a pattern search, and the remaining keys test bytes, length and emptiness.
  const std::vector<std::string> keys = {
      "it's",
      "\"quoted\"",
      "'); DROP TABLE settings; --",
      "%_*? [x]",
      "back\\slash",
      "ключ",
      "鍵🔑",
      std::string("\x01\x7f\xff\xfe\x80", 5),  // not valid UTF-8
      "new\nline\ttab",
      " padded ",
      "",
      std::string(2000, 'k'),
  };
  ASSERT_TRUE(settings::open_file(file_.string()));
  for (size_t i = 0; i < keys.size(); ++i) {
    settings::set_string(keys[i], keys[i] + "|value");
    // The suffix gives each key a partner holding a number, so both types are tried; for the empty
    // key the partner is "#".
    settings::set_int(keys[i] + "#", static_cast<int>(i));
  }
  // The length keeps the byte after the NUL; a plain C string would end at "a".
  const std::string with_nul("a\0b", 3);
  settings::set_string("nul_value", with_nul);
  reopen();
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE("key " + std::to_string(i));
    EXPECT_EQ(settings::get_string(keys[i]), keys[i] + "|value");
    EXPECT_EQ(settings::get_int(keys[i] + "#", -1), static_cast<int>(i));
  }
  EXPECT_EQ(settings::get_string("nul_value"), with_nul);
  // Twelve keys, each stored twice, and the value with the NUL make 25 rows, so no two odd keys
  // fell together.
  EXPECT_EQ(raw_db(file_).count(), static_cast<int>(2 * keys.size() + 1));
  // Keys that differ only in case or in a byte are different keys.
  EXPECT_FALSE(settings::has_key("IT'S"));
  // The first four bytes of the five-byte key above, which must not match it.
  EXPECT_FALSE(settings::has_key(std::string("\x01\x7f\xff\xfe", 4)));
}

// ---- batches ----

TEST_F(settings_test, a_cancelled_batch_leaves_memory_and_file_as_before) {
  ASSERT_TRUE(settings::open_file(file_.string()));
  settings::set_int("a", 1);
  settings::set_string("s", "old");
  // Goes from number to deleted to text inside the batch, so undoing it must bring back the type
  // along with the value.
  settings::set_int("gone_then_back", 9);
  {
    settings::batch b;
    // Written twice on purpose: the cancel must return to the 1 from before the batch, not to this
    // 2.
    settings::set_int("a", 2);
    settings::set_int("a", 3);
    settings::set_int("new", 4);
    settings::delete_key("s");
    settings::delete_key("gone_then_back");
    settings::set_string("gone_then_back", "as text");
    // The batch's own reads see its writes.
    EXPECT_EQ(settings::get_int("a"), 3);
    EXPECT_FALSE(settings::has_key("s"));
    b.cancel();
    b.cancel();  // a second cancel changes nothing
  }
  // The cancel has to undo both the values in memory and the writes to the file, so both are read.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "in memory" : "after reopening");
    EXPECT_EQ(settings::get_int("a"), 1);
    EXPECT_FALSE(settings::has_key("new"));
    EXPECT_EQ(settings::get_string("s"), "old");
    EXPECT_EQ(settings::get_int("gone_then_back"), 9);
    reopen();
  }
}

TEST_F(settings_test, delete_all_in_a_cancelled_batch_is_undone) {
  ASSERT_TRUE(settings::open_file(file_.string()));
  for (int i = 0; i < 20; ++i) settings::set_int("k" + std::to_string(i), i);
  {
    settings::batch b;
    settings::delete_all();
    settings::set_int("k3", 300);
    // Emptying takes effect at once for reads inside the batch, so the default comes back.
    EXPECT_EQ(settings::get_int("k5", -1), -1);
    b.cancel();
  }
  reopen();
  // Every key has its old number again, including k3, which held 300 for a moment.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(settings::get_int("k" + std::to_string(i), -1), i);
}

TEST_F(settings_test, another_connection_sees_a_batch_only_once_it_ends) {
  ASSERT_TRUE(settings::open_file(file_.string()));
  settings::set_int("before", 1);
  raw_db other(file_);
  {
    settings::batch b;
    for (int i = 0; i < 50; ++i) settings::set_int("k" + std::to_string(i), i);
    settings::delete_key("before");
    // The other connection still reads the state from before the batch, and the open batch does
    // not block it.
    EXPECT_EQ(other.count(), 1);
    EXPECT_EQ(other.count("key = 'before'"), 1);
  }
  // The 50 writes and the deletion arrive together once the batch's scope ends.
  EXPECT_EQ(other.count(), 50);
  EXPECT_EQ(other.count("key = 'before'"), 0);
}

TEST_F(settings_test, a_process_killed_inside_a_batch_leaves_none_of_it) {
  ASSERT_TRUE(settings::open_file(file_.string()));
  settings::set_int("score", 10);
  // Closed before the fork so that the child opens its own connection instead of inheriting this
  // one.
  settings::close();
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    settings::open_file(file_.string());
    settings::batch b;
    settings::set_int("score", 99);
    // About 20 KB of values, so that the batch is more than a single small write when the process
    // ends.
    for (int i = 0; i < 200; ++i) settings::set_string("k" + std::to_string(i), std::string(100, 'x'));
    _exit(0);  // no destructor runs: the batch never ends
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_TRUE(settings::open_file(file_.string()));
  EXPECT_EQ(settings::get_int("score"), 10);
  // The first and the last key of the loop, to show that no part of the batch landed.
  EXPECT_FALSE(settings::has_key("k0"));
  EXPECT_FALSE(settings::has_key("k199"));
}

TEST_F(settings_test, nested_batches_land_with_the_outer_one) {
  ASSERT_TRUE(settings::open_file(file_.string()));
  raw_db other(file_);

  // An inner batch that ends is not on the disk until the outer one ends.
  {
    settings::batch outer;
    settings::set_int("a", 1);
    {
      settings::batch inner;
      settings::set_int("b", 2);
    }
    // The inner batch has ended here, but its write still waits for the outer one.
    EXPECT_EQ(other.count(), 0);
  }
  EXPECT_EQ(other.count(), 2);

  // An inner cancel undoes only the inner writes.
  {
    settings::batch outer;
    settings::set_int("a", 10);
    {
      settings::batch inner;
      settings::set_int("a", 11);
      settings::set_int("c", 3);
      inner.cancel();
    }
    // Back to the outer batch's 10, neither the 1 from before both batches nor the inner 11.
    EXPECT_EQ(settings::get_int("a"), 10);
    settings::set_int("d", 4);
  }
  reopen();
  EXPECT_EQ(settings::get_int("a"), 10);
  EXPECT_FALSE(settings::has_key("c"));
  EXPECT_EQ(settings::get_int("d"), 4);

  // An outer cancel undoes what its inner batches kept.
  {
    // The inner batch ends normally and keeps 20 and the deletion; the outer cancel then takes
    // both back, to 10 and 4.
    settings::batch outer;
    {
      settings::batch inner;
      settings::set_int("a", 20);
      settings::delete_key("d");
    }
    outer.cancel();
  }
  EXPECT_EQ(settings::get_int("a"), 10);
  EXPECT_EQ(settings::get_int("d"), 4);
  reopen();
  EXPECT_EQ(settings::get_int("a"), 10);
  EXPECT_EQ(settings::get_int("d"), 4);
}

TEST_F(settings_test, a_batch_outlived_by_its_store_does_nothing) {
  log_capture logs;
  ASSERT_TRUE(settings::open_file(file_.string()));
  settings::set_int("kept", 1);
  {
    settings::batch b;
    settings::set_int("dropped", 1);
    // Closing the store under an open batch discards the batch's write and leaves a message in the
    // log.
    settings::close();
    EXPECT_TRUE(logs.contains("batch"));
    // The batch object is still alive but belongs to the closed store. Its cancel and its
    // destructor must leave this new store alone.
    settings::open_memory();
    settings::set_int("memory", 1);
    b.cancel();
  }
  EXPECT_EQ(settings::get_int("memory"), 1);
  // Writes after the stale batch commit on their own.
  reopen();
  settings::set_int("later", 2);
  // A second connection sees the write at once, so no transaction was left open by the old batch.
  EXPECT_EQ(raw_db(file_).count("key = 'later'"), 1);
  EXPECT_EQ(settings::get_int("kept"), 1);
  EXPECT_FALSE(settings::has_key("dropped"));
}

// ---- damaged files and refused writes ----

std::string sqlite_file_with(const fs::path& p, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(p.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return read_bytes(p);
}

TEST_F(settings_test, a_file_that_is_not_a_valid_store_is_moved_aside_and_a_fresh_store_starts) {
  struct damage {
    const char* name;
    // Writes the bad file and returns its bytes.
    std::string (*make)(const fs::path& p);
  };
  // The cases go from files that are no database at all, through sound databases that are not this
  // store, to real stores with damage inside. The lambdas capture nothing, which lets them convert
  // to the plain function pointer.
  const damage cases[] = {
      {"garbage bytes",
       [](const fs::path& p) {
         // The noise comes from a generator with a fixed seed, so every run tests the same bytes.
         std::string bytes(8192, '\0');
         unsigned x = 12345;
         for (char& c : bytes) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 16);
         write_bytes(p, bytes);
         return bytes;
       }},
      {"short text",
       [](const fs::path& p) {
         // Shorter than the 100-byte header that starts every SQLite database.
         write_bytes(p, "this is not a database\n");
         return read_bytes(p);
       }},
      {"another program's database",
       [](const fs::path& p) {
         return sqlite_file_with(p,
                                 "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES "
                                 "('x', 1);");
       }},
      {"our table without our marks",
       [](const fs::path& p) {
         // The name and columns look right, but the application id and user version are still 0,
         // so the table is not taken for ours.
         return sqlite_file_with(p, "CREATE TABLE settings (key TEXT PRIMARY KEY, value)");
       }},
      {"a store from a newer schema",
       [](const fs::path& p) {
         // Only the version differs from what this code accepts, 2 instead of 1. Such a file is
         // set aside whole rather than read or changed.
         return sqlite_file_with(
             p,
             "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; "
             "PRAGMA application_id = 1112689485; PRAGMA user_version = 2;");
       }},
      {"our marks on another schema",
       [](const fs::path& p) {
         // The numbers in the header match, so only a look at the table's columns shows that it is
         // not a settings store.
         return sqlite_file_with(p,
                                 "PRAGMA application_id = 1112689485; PRAGMA user_version = 1; "
                                 "CREATE TABLE settings (name TEXT, points INTEGER); INSERT INTO settings "
                                 "VALUES ('x', 1);");
       }},
      {"our marks without our table",
       [](const fs::path& p) {
         return sqlite_file_with(
             p, "PRAGMA application_id = 1112689485; PRAGMA user_version = 1; CREATE TABLE other (x);");
       }},
      {"a store whose rows are out of key order",
       [](const fs::path& p) {
         // Two keys of one length swapped in place: every page is well formed, only the order is wrong,
         // and a store written on top of it would hold the same key twice.
         settings::open_file(p.string());
         settings::set_string("key_aaaa", "first");
         settings::set_string("key_zzzz", "second");
         // Closing brings all the rows into the main file, where the byte search below can find
         // them.
         settings::close();
         std::string bytes = read_bytes(p);
         // Both places are found before anything is replaced: after the first replacement the file
         // holds "key_zzzz" twice, and a search could hit the wrong one. Equal lengths keep every
         // other byte in place.
         const size_t a = bytes.find("key_aaaa"), z = bytes.find("key_zzzz");
         EXPECT_NE(a, std::string::npos);
         EXPECT_NE(z, std::string::npos);
         bytes.replace(a, 8, "key_zzzz");
         bytes.replace(z, 8, "key_aaaa");
         write_bytes(p, bytes);
         return bytes;
       }},
      {"a store with overwritten pages",
       [](const fs::path& p) {
         settings::open_file(p.string());
         // 400 values of 60 bytes are at least 24000 bytes, well past the 16384 checked below, so
         // the range to overwrite lies inside the file.
         for (int i = 0; i < 400; ++i) settings::set_string("key" + std::to_string(i), std::string(60, 'v'));
         settings::close();
         std::string bytes = read_bytes(p);
         EXPECT_GT(bytes.size(), 4u * 4096u);
         // Overwrites bytes 8192 to 12287 and leaves the start of the file intact, so the header
         // alone does not give the damage away.
         for (size_t i = 2 * 4096; i < 3 * 4096 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xab);
         write_bytes(p, bytes);
         return bytes;
       }},
  };
  for (const damage& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own file, so the numbering of the copies set aside starts at 1 every time.
    const fs::path file = dir_ / (std::string(c.name) + ".db");
    const std::string bad = c.make(file);
    fs::path aside = file.string() + ".damaged-1";

    // Created after the bad file is made, because some cases use the store for that and only the
    // messages of the next opening count.
    log_capture logs;
    // Starting fresh beside a damaged file counts as success; false is for a store that cannot
    // save.
    EXPECT_TRUE(settings::open_file(file.string()));
    EXPECT_EQ(logs.count(log_level::warning), 1);
    EXPECT_EQ(logs.count(log_level::error), 0);
    EXPECT_TRUE(logs.contains(aside.string()));
    ASSERT_TRUE(fs::exists(aside));
    // Compared as a bool so that a failure does not print kilobytes of binary data.
    EXPECT_TRUE(read_bytes(aside) == bad);  // nothing of the old file is lost
    // A key written in the overwritten-pages case: nothing is salvaged from the old file into the
    // new store.
    EXPECT_FALSE(settings::has_key("key1"));

    settings::set_int("fresh", 1);
    settings::close();
    ASSERT_TRUE(settings::open_file(file.string()));
    EXPECT_EQ(settings::get_int("fresh"), 1);
    settings::close();

    // Damaged again: the first copy stays, the next one gets the next number.
    write_bytes(file, "again not a database");
    EXPECT_TRUE(settings::open_file(file.string()));
    EXPECT_TRUE(fs::exists(file.string() + ".damaged-2"));
    EXPECT_TRUE(read_bytes(aside) == bad);
    settings::close();
  }
}

TEST_F(settings_test, a_key_whose_value_cannot_be_read_is_still_present) {
  // Whether a key exists can be all a caller asks ("a save exists"): a value of a type we never write, or
  // an integer past int, must not make the key look absent, or the caller would take the path for a store
  // that holds nothing and overwrite everything.
  ASSERT_TRUE(settings::open_file(file_.string()));
  settings::set_int("kept", 5);
  settings::close();
  {
    raw_db edit(file_);
    // Written past the settings code, which stores only int and text. The two large numbers are
    // 2^40 and -2^40, outside the 32-bit int.
    ASSERT_TRUE(
        edit.exec("INSERT INTO settings VALUES ('real', 1.5), ('null', NULL), ('blob', x'0102'), "
                  "('huge', 1099511627776), ('tiny', -1099511627776)"));
  }
  log_capture logs;
  ASSERT_TRUE(settings::open_file(file_.string()));
  for (const char* key : {"real", "null", "blob", "huge", "tiny"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(settings::has_key(key));
    // Reading gives the caller's default, not a rounded or cut-off number, while has_key still
    // says yes.
    EXPECT_EQ(settings::get_int(key, -3), -3);
    EXPECT_EQ(settings::get_string(key, "def"), "def");
  }
  // One warning for each of the five keys, although each is asked for three times above.
  EXPECT_EQ(logs.count(log_level::warning), 5);
  EXPECT_EQ(settings::get_int("kept"), 5);

  // A write gives the key a readable value again; a delete removes it.
  settings::set_int("real", 2);
  settings::delete_key("null");
  reopen();
  EXPECT_EQ(settings::get_int("real"), 2);
  EXPECT_FALSE(settings::has_key("null"));
  // Opening and closing twice has not removed the value that cannot be read.
  EXPECT_TRUE(settings::has_key("blob"));
  EXPECT_EQ(raw_db(file_).count("key = 'blob' AND typeof(value) = 'blob'"), 1);  // the file keeps it as found
}

TEST_F(settings_test, a_damaged_file_takes_its_journal_aside_with_it) {
  // A crash leaves committed writes in the WAL file; if only the main file is then damaged, that journal
  // belongs to the damaged copy and must not be replayed into the fresh store.
  std::string wal;
  {
    raw_db crashed(file_);
    ASSERT_TRUE(
        crashed.exec("PRAGMA journal_mode = WAL; CREATE TABLE settings (key TEXT PRIMARY KEY, value); "
                     "INSERT INTO settings VALUES ('old', 1);"));
    // Read while the connection is still open, because closing the last connection folds the
    // journal into the main file and deletes it.
    wal = read_bytes(file_.string() + "-wal");
  }
  ASSERT_FALSE(wal.empty());
  // The main file is overwritten after the connection has closed, and the saved journal is put
  // back beside it, as a crash followed by damage would leave them.
  write_bytes(file_, std::string(4096, 'g'));
  write_bytes(file_.string() + "-wal", wal);

  log_capture logs;
  ASSERT_TRUE(settings::open_file(file_.string()));
  EXPECT_EQ(logs.count(log_level::warning), 1);
  EXPECT_EQ(logs.count(log_level::error), 0);
  EXPECT_TRUE(read_bytes(file_.string() + ".damaged-1-wal") == wal);  // kept as found, not folded in
  // The old row is in the journal only, so finding it here would mean that the journal had been
  // replayed.
  EXPECT_FALSE(settings::has_key("old"));
  settings::set_int("fresh", 1);
  reopen();
  EXPECT_EQ(settings::get_int("fresh"), 1);
  EXPECT_FALSE(settings::has_key("old"));
}

TEST_F(settings_test, an_empty_file_is_a_fresh_store_not_a_damaged_one) {
  // A file of zero bytes is to SQLite a new database, so it must cause neither a warning nor a
  // copy set aside.
  write_bytes(file_, "");
  log_capture logs;
  ASSERT_TRUE(settings::open_file(file_.string()));
  EXPECT_EQ(logs.count(log_level::warning), 0);
  settings::set_int("a", 1);
  reopen();
  EXPECT_EQ(settings::get_int("a"), 1);
  EXPECT_FALSE(fs::exists(file_.string() + ".damaged-1"));
}

TEST_F(settings_test, a_store_that_cannot_be_opened_falls_back_to_memory) {
  log_capture logs;
  const fs::path blocked = dir_ / "a_file";
  write_bytes(blocked, "x");
  // A folder where the file should be, and a file where a folder should be.
  for (const fs::path& p : {dir_, blocked / "settings.db"}) {
    SCOPED_TRACE(p.string());
    logs.clear();
    // False tells the caller that nothing will be saved, yet a store in memory is open and takes
    // writes.
    EXPECT_FALSE(settings::open_file(p.string()));
    EXPECT_EQ(logs.count(log_level::error), 1);
    EXPECT_TRUE(settings::is_open());
    settings::set_int("still_works", 7);
    EXPECT_EQ(settings::get_int("still_works"), 7);
  }
  // The file standing where a folder was needed is neither moved nor changed.
  EXPECT_EQ(read_bytes(blocked), "x");
}

// Opens the store in a child process that may not write into dir (as another user when the tests run as
// root, who may write anywhere) and returns 0 when it saw the stored values read-only with one warning and
// no error, else the number of the check that failed.
int open_read_only_in_child(const fs::path& dir, const fs::path& file) {
  // Without write permission on the folder SQLite can create no journal there, while everyone may
  // still list and read it.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  pid_t pid = fork();
  if (pid == 0) {
    // The group must change first: once the user is no longer root, the process may not change its
    // group. Code 90 tells a failed change of user from a failed check.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
    log_capture logs;
    // A read-only store returns false like a failed one, and is_read_only() tells the two apart.
    if (settings::open_file(file.string())) _exit(1);
    if (!settings::is_read_only()) _exit(2);
    if (settings::get_int("crowns") != 12 || settings::get_string("rider") != "rider_03") _exit(3);
    if (logs.count(log_level::warning) != 1 || logs.count(log_level::error) != 0) _exit(4);
    if (!logs.contains("nothing will be saved")) _exit(5);
    settings::set_int("crowns", 13);  // the session goes on in memory, quietly
    if (settings::get_int("crowns") != 13 || logs.count(log_level::error) != 0) _exit(6);
    // Still the single warning from the opening: a write that cannot be saved does not add one of
    // its own.
    if (logs.count(log_level::warning) != 1) _exit(7);
    settings::close();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Write permission has to come back, or neither the next opening nor the tear-down could change
  // the folder.
  fs::permissions(dir, fs::perms::owner_all);
  // 99 stands for a child that was ended by a signal, which has no exit code of its own.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST_F(settings_test, a_folder_that_cannot_be_written_still_shows_the_stored_progress) {
  ASSERT_TRUE(settings::open_file(file_.string()));
  settings::set_int("crowns", 12);
  settings::set_string("rider", "rider_03");
  settings::close();
  // A clean close leaves no journal, so the first check reads from the main file alone.
  ASSERT_FALSE(fs::exists(file_.string() + "-wal"));
  EXPECT_EQ(open_read_only_in_child(dir_, file_), 0) << "closed cleanly";

  // Killed with its last writes still in the WAL: those count too.
  pid_t pid = fork();
  // This child leaves without closing, so its journal and the journal's index stay on the disk.
  if (pid == 0) {
    settings::open_file(file_.string());
    settings::set_int("crowns", 12);
    settings::set_string("rider", "rider_03");
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(fs::exists(file_.string() + "-wal"));
  // Readable by all because the reading child may run as another user, and writable by nobody, so
  // the journal must be used without changing it.
  fs::permissions(file_.string() + "-wal",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(file_.string() + "-shm",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(open_read_only_in_child(dir_, file_), 0) << "with a WAL";

  // The file is not changed by the read-only session.
  fs::permissions(file_.string() + "-wal", fs::perms::owner_all);
  fs::permissions(file_.string() + "-shm", fs::perms::owner_all);
  ASSERT_TRUE(settings::open_file(file_.string()));
  // The read-only child set 13, but only in its own memory.
  EXPECT_EQ(settings::get_int("crowns"), 12);
}

// A disk too full for the WAL's index, as SQLite sees it: the default VFS, except that mapping the index
// fails as a full disk makes it fail. Installed as the default VFS for one test.
class full_disk_for_the_index {
 public:
  full_disk_for_the_index() {
    // A null name asks for the default VFS. It is kept for passing calls on and for restoring it
    // afterwards.
    real_ = sqlite3_vfs_find(nullptr);
    // Starting from a copy carries over the version, the path limit and the functions not replaced
    // below.
    shim_ = *real_;
    shim_.zName = "full_disk_for_the_index";
    // SQLite allocates this many bytes for each open file, so there must be room for our pair and
    // for the real VFS's own data right behind it.
    shim_.szOsFile = static_cast<int>(sizeof(file_pair)) + real_->szOsFile;
    // The callbacks are C function pointers and cannot capture, so they get back to this object
    // through this field.
    shim_.pAppData = this;
    shim_.pNext = nullptr;
    shim_.xOpen = [](sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* out) {
      auto* self = static_cast<full_disk_for_the_index*>(vfs->pAppData);
      auto* pair = reinterpret_cast<file_pair*>(f);
      pair->real = reinterpret_cast<sqlite3_file*>(pair + 1);
      // Cleared so that the test after the call sees only what the real xOpen set.
      pair->real->pMethods = nullptr;
      const int rc = self->real_->xOpen(self->real_, name, pair->real, flags, out);
      // SQLite calls xClose whenever the methods are set, even after a failed open, so the pointer
      // decides here and not the return code.
      if (pair->real->pMethods) {
        // One table serves all open files, because each wrapper finds its own real file through
        // inner().
        self->methods_ = *pair->real->pMethods;
        self->wrap_methods();
        pair->base.pMethods = &self->methods_;
      } else {
        pair->base.pMethods = nullptr;
      }
      return rc;
    };
    // The rest run on the real VFS.
    shim_.xDelete = [](sqlite3_vfs* v, const char* n, int s) { return real(v)->xDelete(real(v), n, s); };
    shim_.xAccess = [](sqlite3_vfs* v, const char* n, int f, int* o) {
      return real(v)->xAccess(real(v), n, f, o);
    };
    shim_.xFullPathname = [](sqlite3_vfs* v, const char* n, int s, char* o) {
      return real(v)->xFullPathname(real(v), n, s, o);
    };
    shim_.xRandomness = [](sqlite3_vfs* v, int n, char* o) { return real(v)->xRandomness(real(v), n, o); };
    shim_.xSleep = [](sqlite3_vfs* v, int us) { return real(v)->xSleep(real(v), us); };
    shim_.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* t) {
      return real(v)->xCurrentTimeInt64(real(v), t);
    };
    shim_.xGetLastError = [](sqlite3_vfs* v, int n, char* o) {
      return real(v)->xGetLastError(real(v), n, o);
    };
    // The 1 makes it the default, which is how the settings code comes to use it without naming
    // it.
    sqlite3_vfs_register(&shim_, 1);
  }
  ~full_disk_for_the_index() {
    // Connections opened through the shim must be closed by now, since they point into this
    // object. Registering the real VFS again makes it the default once more.
    sqlite3_vfs_unregister(&shim_);
    sqlite3_vfs_register(real_, 1);
  }
  // SQLite holds the address of shim_ and callbacks point back here, so a copy would refer to the
  // wrong object.
  full_disk_for_the_index(const full_disk_for_the_index&) = delete;
  full_disk_for_the_index& operator=(const full_disk_for_the_index&) = delete;

 private:
  struct file_pair {
    // Must stay the first member: SQLite passes a sqlite3_file pointer that is cast to the whole
    // pair.
    sqlite3_file base;
    sqlite3_file* real;
  };
  // The real functions must be handed the real VFS and not the shim, whose pAppData holds
  // something else.
  static sqlite3_vfs* real(sqlite3_vfs* v) {
    return static_cast<full_disk_for_the_index*>(v->pAppData)->real_;
  }
  static sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<file_pair*>(f)->real; }

  // Replaces each method in the copied table with one that calls the same method on the real file.
  // The real methods expect their own file structure, so passing the pair through unchanged would
  // make them read the wrong memory.
  void wrap_methods() {
    auto& m = methods_;
    m.xClose = [](sqlite3_file* f) { return inner(f)->pMethods->xClose(inner(f)); };
    m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
      return inner(f)->pMethods->xRead(inner(f), b, n, o);
    };
    m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
      return inner(f)->pMethods->xWrite(inner(f), b, n, o);
    };
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) { return inner(f)->pMethods->xTruncate(inner(f), s); };
    m.xSync = [](sqlite3_file* f, int fl) { return inner(f)->pMethods->xSync(inner(f), fl); };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) {
      return inner(f)->pMethods->xFileSize(inner(f), s);
    };
    m.xLock = [](sqlite3_file* f, int l) { return inner(f)->pMethods->xLock(inner(f), l); };
    m.xUnlock = [](sqlite3_file* f, int l) { return inner(f)->pMethods->xUnlock(inner(f), l); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* o) {
      return inner(f)->pMethods->xCheckReservedLock(inner(f), o);
    };
    m.xFileControl = [](sqlite3_file* f, int op, void* a) {
      return inner(f)->pMethods->xFileControl(inner(f), op, a);
    };
    m.xSectorSize = [](sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) {
      return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
    };
    // The shared-memory methods exist only from version 2 of the table on; in an older one these
    // fields must not be touched.
    if (m.iVersion >= 2) {
      // The one refusal: no room for the index.
      m.xShmMap = [](sqlite3_file*, int, int, int, void volatile** p) {
        *p = nullptr;
        // The error SQLite gets when the index file cannot be enlarged. The other calls still
        // work, so the main file stays readable.
        return SQLITE_IOERR_SHMSIZE;
      };
      m.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
        return inner(f)->pMethods->xShmLock(inner(f), o, n, fl);
      };
      m.xShmBarrier = [](sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); };
      m.xShmUnmap = [](sqlite3_file* f, int d) { return inner(f)->pMethods->xShmUnmap(inner(f), d); };
    }
    // The methods for memory-mapped reads were added in version 3.
    if (m.iVersion >= 3) {
      m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
        return inner(f)->pMethods->xFetch(inner(f), o, n, p);
      };
      m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
        return inner(f)->pMethods->xUnfetch(inner(f), o, p);
      };
    }
  }

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs shim_{};
  sqlite3_io_methods methods_{};
};

TEST_F(settings_test, a_disk_too_full_for_the_journal_index_still_shows_the_stored_progress) {
  ASSERT_TRUE(settings::open_file(file_.string()));
  settings::set_int("crowns", 12);
  settings::set_string("rider", "rider_03");
  settings::close();
  // Taken after the close, when the main file holds all the values and no journal is left.
  const std::string before = read_bytes(file_);
  {
    full_disk_for_the_index full;
    log_capture logs;
    // The stored values are still found, but the store is read-only and so reports false.
    EXPECT_FALSE(settings::open_file(file_.string()));
    EXPECT_TRUE(settings::is_read_only());
    EXPECT_EQ(settings::get_int("crowns"), 12);
    EXPECT_EQ(settings::get_string("rider"), "rider_03");
    EXPECT_EQ(logs.count(log_level::warning), 1);
    EXPECT_EQ(logs.count(log_level::error), 0);
    EXPECT_TRUE(logs.contains("nothing will be saved"));
    settings::set_int("crowns", 13);
    EXPECT_EQ(logs.count(log_level::error), 0);
    // Must come before the scope ends, since the open files use the method table inside the shim.
    settings::close();
  }
  EXPECT_TRUE(read_bytes(file_) == before);
  // A full disk must not be taken for damage, or the player's progress would be moved aside.
  EXPECT_FALSE(fs::exists(file_.string() + ".damaged-1"));
  ASSERT_TRUE(settings::open_file(file_.string()));
  EXPECT_EQ(settings::get_int("crowns"), 12);
}

TEST_F(settings_test, a_refused_write_is_logged_and_kept_in_memory) {
  ASSERT_TRUE(settings::open_file(file_.string()));
  log_capture logs;
  {
    raw_db other(file_);
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));  // another process holds the write lock
    // The write fails on the lock and is logged once, while the value stays readable for this
    // session.
    settings::set_int("locked_out", 5);
    EXPECT_EQ(logs.count(log_level::error), 1);
    EXPECT_EQ(settings::get_int("locked_out"), 5);
    ASSERT_TRUE(other.exec("COMMIT"));
  }
  settings::set_int("after", 1);
  EXPECT_EQ(logs.count(log_level::error), 1);
  reopen();
  // The lost write is not made up for later: the next write saves only its own key.
  EXPECT_FALSE(settings::has_key("locked_out"));
  EXPECT_EQ(settings::get_int("after"), 1);
}

TEST_F(settings_test, a_batch_with_a_refused_write_reaches_the_disk_not_at_all) {
  ASSERT_TRUE(settings::open_file(file_.string()));
  settings::set_int("before", 1);
  log_capture logs;
  {
    raw_db other(file_);
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
    settings::batch b;
    settings::set_int("first", 1);  // refused: the file is locked
    ASSERT_TRUE(other.exec("COMMIT"));
    settings::set_int("second", 2);  // would be accepted now, but must not land without "first"
    settings::delete_key("before");
  }
  EXPECT_GE(logs.count(log_level::error), 1);
  EXPECT_EQ(settings::get_int("first"), 1);
  // For the running game the batch counts in full, whatever happened on the disk.
  EXPECT_EQ(settings::get_int("second"), 2);
  EXPECT_FALSE(settings::has_key("before"));
  EXPECT_EQ(raw_db(file_).count("key IN ('first', 'second')"), 0);
  // Memory and file differ here: the key is deleted for this session, but the file keeps it
  // because the whole batch was dropped.
  EXPECT_EQ(raw_db(file_).count("key = 'before'"), 1);

  // The next write after the batch commits on its own again.
  settings::set_int("third", 3);
  EXPECT_EQ(raw_db(file_).count("key = 'third'"), 1);
}

}  // namespace
}  // namespace eng
