#include "engine/settings/settings.h"

// Index: store state / statements / opening and checking a file / moving a damaged file aside /
// writes / batches / public calls
//
// The file holds one table, settings(key TEXT PRIMARY KEY, value) WITHOUT ROWID. The value column has no
// declared type, so SQLite keeps each value as it was bound: INTEGER for set_int, TEXT for set_string, which
// is where a key's type lives. application_id marks the file as ours and user_version is the schema
// version, so a foreign database is told apart from a fresh one.

#include <sqlite3.h>

#include <array>
#include <climits>
#include <filesystem>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/log.h"

namespace eng {
namespace {

// "BRKM": tells our store from any other SQLite file.
constexpr int store_application_id = 0x42524b4d;
constexpr int store_schema_version = 1;
// Long enough to ride out another connection's commit, short enough not to stall a frame for long when the
// file stays locked.
constexpr int busy_timeout_ms = 200;

// ---- store state ----

struct string_hash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// monostate: a key whose stored value we cannot read (a real, a blob, a null, an integer past int). The key
// is present all the same; reads of either type give the default.
using value = std::variant<std::monostate, int, std::string>;

enum class sp { begin, release, rollback_to };

struct store {
  bool open = false;
  sqlite3* db = nullptr;  // null if even an in-memory database could not be made, or in a read-only session
  std::string path;
  bool read_only = false;  // the file's values are shown, nothing is written

  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* erase_all = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  // Savepoint statements of nested batch levels; index 0 is unused (the outermost level is BEGIN/COMMIT).
  std::vector<std::array<sqlite3_stmt*, 3>> savepoints;

  // Every stored value; reads never go to the disk.
  std::unordered_map<std::string, value, string_hash, std::equal_to<>> values;

  // What a cancel has to put back into `values`: one record per write made inside a batch, undone in
  // reverse order.
  struct undo {
    std::string key;
    std::optional<value> old;
  };
  std::vector<undo> undo_log;
  struct level {
    int id;
    size_t undo_mark;
  };
  std::vector<level> levels;  // running batches, outermost first
  // A write of the running batch failed and its disk transaction was rolled back: the rest of the batch only
  // changes memory, so the disk never holds part of it.
  bool batch_failed = false;
  int next_batch_id = 1;

  ~store();
};

store& st() {
  static store s;
  return s;
}

// ---- statements ----

sqlite3_stmt* prepare(sqlite3* db, const char* sql, int* rc_out = nullptr) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
  if (rc_out) *rc_out = rc;
  if (rc != SQLITE_OK) {
    sqlite3_finalize(s);
    return nullptr;
  }
  return s;
}

void finalize_all(store& s) {
  for (sqlite3_stmt** p : {&s.upsert, &s.erase, &s.erase_all, &s.begin, &s.commit, &s.rollback}) {
    sqlite3_finalize(*p);
    *p = nullptr;
  }
  for (auto& level : s.savepoints)
    for (sqlite3_stmt* p : level) sqlite3_finalize(p);
  s.savepoints.clear();
}

void close_db(store& s) {
  finalize_all(s);
  // With no statement left, close_v2 closes at once; a transaction still open is rolled back.
  sqlite3_close_v2(s.db);
  s.db = nullptr;
}

store::~store() { close_db(*this); }

// Runs a statement that returns no rows, then makes it ready for the next use. On failure the message is
// left in `error` (read before the reset, which keeps the code but may change the text).
bool run(sqlite3_stmt* s, std::string* error = nullptr) {
  if (!s) {
    if (error) *error = "the statement could not be prepared";
    return false;
  }
  int rc = sqlite3_step(s);
  bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
  if (!ok && error) *error = sqlite3_errmsg(sqlite3_db_handle(s));
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return ok;
}

void bind_text(sqlite3_stmt* s, int index, std::string_view text) {
  // An empty view may have no data pointer, and a null pointer would bind SQL NULL.
  sqlite3_bind_text(s, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

sqlite3_stmt* savepoint_stmt(store& s, size_t level, sp kind) {
  if (s.savepoints.size() <= level) s.savepoints.resize(level + 1, {nullptr, nullptr, nullptr});
  sqlite3_stmt*& p = s.savepoints[level][static_cast<size_t>(kind)];
  if (!p) {
    // The names are ours, not user data: one savepoint per nesting depth.
    std::string name = "batch_" + std::to_string(level);
    std::string sql = kind == sp::begin     ? "SAVEPOINT " + name
                      : kind == sp::release ? "RELEASE " + name
                                            : "ROLLBACK TO " + name;
    p = prepare(s.db, sql.c_str());
  }
  return p;
}

// ---- opening and checking a file ----

enum class open_result { ok, damaged, failed };

// What an SQLite error means for a file being opened: NOTADB and CORRUPT are the file's fault, anything else
// (cannot open, I/O, locked, out of memory) is not and must never get a good store moved aside.
open_result classify(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? open_result::damaged : open_result::failed;
}

struct opener {
  sqlite3* db = nullptr;
  std::string why;

  open_result fail(int rc, const char* doing) {
    why = std::string(doing) + ": " + sqlite3_errmsg(db);
    return classify(rc);
  }

  // Runs a query returning one integer.
  open_result query_int(const char* sql, long long& out) {
    int rc = 0;
    sqlite3_stmt* s = prepare(db, sql, &rc);
    if (!s) return fail(rc, sql);
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) out = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW) return fail(rc, sql);
    return open_result::ok;
  }

  open_result check(bool may_create) {
    // Reads every page once: a damaged file is caught now, not halfway through a session.
    int rc = 0;
    sqlite3_stmt* s = prepare(db, "PRAGMA quick_check(1)", &rc);
    if (!s) return fail(rc, "checking the file");
    rc = sqlite3_step(s);
    std::string verdict;
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(s, 0);
      verdict = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW) return fail(rc, "checking the file");
    if (verdict != "ok") {
      // The verdict comes as several lines; keep the log line one line.
      for (char& c : verdict)
        if (c == '\n') c = ' ';
      why = "damaged: " + verdict;
      return open_result::damaged;
    }

    long long tables = 0, app = 0, version = 0;
    for (auto [sql, out] :
         {std::pair{"SELECT count(*) FROM sqlite_master", &tables}, std::pair{"PRAGMA application_id", &app},
          std::pair{"PRAGMA user_version", &version}}) {
      if (open_result r = query_int(sql, *out); r != open_result::ok) return r;
    }
    if (tables == 0 && app == 0 && version == 0) {
      if (!may_create) {
        why = "the file holds no store yet";
        return open_result::failed;
      }
      // A new (or empty) file: make it a store.
      const std::string sql =
          "BEGIN; CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; "
          "PRAGMA application_id = " +
          std::to_string(store_application_id) +
          "; PRAGMA user_version = " + std::to_string(store_schema_version) + "; COMMIT;";
      char* msg = nullptr;
      rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg);
      if (rc != SQLITE_OK) {
        why = std::string("creating the store: ") + (msg ? msg : sqlite3_errstr(rc));
        sqlite3_free(msg);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return classify(rc);
      }
      return open_result::ok;
    }
    if (app != store_application_id) {
      why = "not a settings store (another database)";
      return open_result::damaged;
    }
    if (version != store_schema_version) {
      why = "unknown settings schema version " + std::to_string(version);
      return open_result::damaged;
    }
    return open_result::ok;
  }

  void set_journal() {
    // The file stays usable without these (a read-only file refuses the WAL switch): note it and go on.
    char* msg = nullptr;
    if (sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", nullptr, nullptr, &msg) !=
        SQLITE_OK) {
      log::warning(std::string("settings: could not set the journal mode: ") + (msg ? msg : "unknown error"));
    }
    sqlite3_free(msg);
  }

  // A missing table or column here means a schema we do not know: the file is not a store of ours.
  open_result prepare_all(store& s) {
    struct wanted {
      sqlite3_stmt** slot;
      const char* sql;
    };
    const wanted all[] = {
        {&s.upsert,
         "INSERT INTO settings (key, value) VALUES (?1, ?2) "
         "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&s.erase, "DELETE FROM settings WHERE key = ?1"},
        {&s.erase_all, "DELETE FROM settings"},
        {&s.begin, "BEGIN"},
        {&s.commit, "COMMIT"},
        {&s.rollback, "ROLLBACK"},
    };
    for (const wanted& w : all) {
      int rc = 0;
      *w.slot = prepare(db, w.sql, &rc);
      if (!*w.slot) {
        open_result r = fail(rc, "preparing the statements");
        return (rc & 0xff) == SQLITE_ERROR ? open_result::damaged : r;
      }
    }
    return open_result::ok;
  }

  open_result load(store& s) {
    int rc = 0;
    // The table is walked in key order. Rows that come out of order (or twice) mean a damaged tree that the
    // page check does not see; writing into it would store a key a second time.
    sqlite3_stmt* q = prepare(db, "SELECT key, value FROM settings", &rc);
    if (!q) return fail(rc, "reading the store");
    std::string previous;
    bool first = true;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
      const char* k = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
      std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(q, 0)));
      if (!first && key.compare(previous) <= 0) {
        sqlite3_finalize(q);
        s.values.clear();
        why = "damaged: rows out of key order";
        return open_result::damaged;
      }
      first = false;
      previous = key;
      switch (sqlite3_column_type(q, 1)) {
        case SQLITE_INTEGER: {
          sqlite3_int64 v = sqlite3_column_int64(q, 1);
          if (v < INT_MIN || v > INT_MAX) {
            log::warning("settings: '" + key + "' holds " + std::to_string(v) +
                         ", out of int range; it reads as the default");
            s.values.insert_or_assign(std::move(key), value());
            continue;
          }
          s.values.insert_or_assign(std::move(key), value(std::in_place_type<int>, static_cast<int>(v)));
          break;
        }
        case SQLITE_TEXT: {
          const char* t = reinterpret_cast<const char*>(sqlite3_column_text(q, 1));
          std::string text(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(q, 1)));
          s.values.insert_or_assign(std::move(key), value(std::move(text)));
          break;
        }
        default:
          // Not something we write (a real number, a blob, a null): edited by hand. The file keeps it, and
          // the key stays present.
          log::warning("settings: '" + key +
                       "' holds neither an integer nor a string; it reads as the default");
          s.values.insert_or_assign(std::move(key), value());
          break;
      }
    }
    sqlite3_finalize(q);
    if (rc != SQLITE_DONE) {
      s.values.clear();
      return fail(rc, "reading the store");
    }
    return open_result::ok;
  }
};

// Opens `path` into the store, or leaves the store without a database and says why.
open_result try_open(store& s, const std::string& path, std::string& why) {
  opener o;
  int rc = sqlite3_open_v2(path.c_str(), &o.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  open_result r = open_result::ok;
  if (rc != SQLITE_OK) {
    r = o.fail(rc, "opening");
  } else if (sqlite3_db_readonly(o.db, "main") == 1) {
    // SQLite opens a file it may not write read-only without saying so; every write would then fail.
    o.why = "the file cannot be written";
    r = open_result::failed;
  } else {
    sqlite3_busy_timeout(o.db, busy_timeout_ms);
    // Until the file is known to be good, closing must not fold the journal into it: a damaged file is
    // moved aside exactly as it was found.
    sqlite3_db_config(o.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    r = o.check(true);
  }
  if (r == open_result::ok) {
    s.db = o.db;
    r = o.prepare_all(s);
    if (r == open_result::ok) r = o.load(s);
  }
  // Only a file known to be ours is switched to the WAL: a foreign one is moved aside as it was found.
  if (r == open_result::ok) o.set_journal();
  if (r == open_result::ok) sqlite3_db_config(o.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  if (r != open_result::ok) {
    s.db = o.db;
    close_db(s);
    s.values.clear();
    why = o.why;
  }
  return r;
}

// Reads `path` without writing anything to it or beside it, for a session that cannot write (a read-only
// folder, a disk too full for the WAL's index). Tried as a plain read-only connection first, which reads
// the WAL too; then as an immutable file, for when not even the WAL's index can be made.
open_result read_only_load(store& s, const std::string& path, std::string& why) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      static const char hex[] = "0123456789ABCDEF";
      uri += '%';
      uri += hex[static_cast<unsigned char>(c) >> 4];
      uri += hex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  const std::string tries[] = {uri + "?mode=ro", uri + "?mode=ro&immutable=1"};
  open_result r = open_result::failed;
  for (const std::string& name : tries) {
    opener o;
    int rc = sqlite3_open_v2(name.c_str(), &o.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
      r = o.fail(rc, "opening read-only");
    } else {
      sqlite3_busy_timeout(o.db, busy_timeout_ms);
      r = o.check(false);
      if (r == open_result::ok) r = o.load(s);
    }
    sqlite3_close_v2(o.db);
    if (r == open_result::ok) return r;
    s.values.clear();
    why = o.why;
    if (r == open_result::damaged) return r;
  }
  return r;
}

// ---- moving a damaged file aside ----

// Keeps the file (and its journal, which belongs to it) under the first free "<path>.damaged-<n>", so nothing
// is lost and a fresh store can start at path. The journal is renamed too so the pair still opens together.
bool move_aside(const std::string& path, std::string& moved_to) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    std::string target = path + ".damaged-" + std::to_string(n);
    if (fs::exists(target, ec) || fs::exists(target + "-wal", ec)) continue;
    fs::rename(path, target, ec);
    if (ec) return false;
    for (const char* suffix : {"-wal", "-journal"}) {
      if (!fs::exists(path + suffix, ec)) continue;
      fs::rename(path + suffix, target + suffix, ec);
      // Left in place, the old journal would be replayed into the fresh file.
      if (ec) return false;
    }
    // Only an index of the WAL, rebuilt on open; a stale one must not meet the fresh file.
    fs::remove(path + "-shm", ec);
    moved_to = target;
    return true;
  }
  return false;
}

// ---- writes ----

bool in_batch() { return !st().levels.empty(); }

enum class op { store_key, erase_key, erase_all, batch };

// Logs a refused write and, inside a batch, drops the batch's disk transaction so no part of it lands.
void write_failed(op what, std::string_view key, const std::string& error) {
  store& s = st();
  std::string text = "settings: could not store ";
  switch (what) {
    case op::store_key:
      text += "'" + std::string(key) + "'";
      break;
    case op::erase_key:
      text += "the deletion of '" + std::string(key) + "'";
      break;
    case op::erase_all:
      text += "the deletion of every key";
      break;
    case op::batch:
      text += "a batch";
      break;
  }
  text += " (" + error + ")";
  if (in_batch()) {
    text += "; the rest of this batch stays in memory only";
    s.batch_failed = true;
    if (!sqlite3_get_autocommit(s.db)) run(s.rollback);
  } else {
    text += "; the value is kept for this session";
  }
  log::error(text);
}

// Runs a bound write statement, unless there is no disk to write to.
void write(sqlite3_stmt* stmt, op what, std::string_view key = {}) {
  store& s = st();
  if (!s.db || (in_batch() && s.batch_failed)) {
    if (stmt) {
      sqlite3_reset(stmt);
      sqlite3_clear_bindings(stmt);
    }
    return;
  }
  std::string error;
  if (!run(stmt, &error)) write_failed(what, key, error);
}

void ensure_open() {
  if (!st().open) settings::open_memory();
}

// Inside a batch, keeps what a cancel needs to put key back as it was.
void remember(std::string_view key) {
  store& s = st();
  if (!in_batch()) return;
  auto it = s.values.find(key);
  s.undo_log.push_back(
      {std::string(key), it == s.values.end() ? std::nullopt : std::optional<value>(it->second)});
}

// T is the stored type, A what the caller passed (a string_view for strings, so nothing is copied twice).
template <typename T, typename A>
void set_value(std::string_view key, A v) {
  ensure_open();
  store& s = st();
  remember(key);
  auto it = s.values.find(key);
  if (it == s.values.end()) {
    s.values.emplace(std::string(key), value(std::in_place_type<T>, v));
  } else if (T* held = std::get_if<T>(&it->second)) {
    *held = v;  // an existing string keeps its buffer
  } else {
    it->second.template emplace<T>(v);
  }
  if (!s.db) return;
  bind_text(s.upsert, 1, key);
  if constexpr (std::is_same_v<T, int>) {
    sqlite3_bind_int(s.upsert, 2, v);
  } else {
    bind_text(s.upsert, 2, v);
  }
  write(s.upsert, op::store_key, key);
}

// ---- batches ----

std::optional<size_t> level_of(int id) {
  const auto& levels = st().levels;
  for (size_t i = 0; i < levels.size(); ++i)
    if (levels[i].id == id) return i;
  return std::nullopt;
}

// Ends batch level i and any level inside it that is still running.
void end_level(int id, bool keep) {
  store& s = st();
  std::optional<size_t> found = level_of(id);
  if (!found) return;  // already ended: cancelled, or its store was closed
  size_t i = *found;
  bool disk = s.db && !s.batch_failed;
  std::string error;
  if (!keep) {
    for (size_t n = s.undo_log.size(); n > s.levels[i].undo_mark; --n) {
      store::undo& u = s.undo_log[n - 1];
      if (u.old)
        s.values.insert_or_assign(std::move(u.key), std::move(*u.old));
      else
        s.values.erase(u.key);
    }
    s.undo_log.resize(s.levels[i].undo_mark);
    if (disk) {
      bool ok = i == 0 ? run(s.rollback, &error)
                       : run(savepoint_stmt(s, i, sp::rollback_to), &error) &&
                             run(savepoint_stmt(s, i, sp::release), &error);
      if (!ok) log::error("settings: could not cancel a batch (" + error + ")");
    }
  } else if (disk) {
    sqlite3_stmt* end = i == 0 ? s.commit : savepoint_stmt(s, i, sp::release);
    if (!run(end, &error)) {
      if (i == 0) {
        log::error("settings: could not store a batch (" + error + "); its values are kept for this session");
      } else {
        write_failed(op::batch, {}, error);
      }
    }
  }
  s.levels.resize(i);
  if (i == 0) {
    // A commit that failed leaves the transaction open; close it so later writes commit on their own again.
    if (s.db && !sqlite3_get_autocommit(s.db)) run(s.rollback);
    s.undo_log.clear();
    s.batch_failed = false;
  }
}

}  // namespace

// ---- public calls ----

bool settings::open_file(const std::string& path) {
  close();
  store& s = st();
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);

  std::string why;
  open_result r = try_open(s, path, why);
  if (r == open_result::damaged) {
    std::string moved_to;
    if (move_aside(path, moved_to)) {
      log::warning("settings: " + path + " is not a valid settings store (" + why + "); moved it to " +
                   moved_to + " and starting a fresh store");
      r = try_open(s, path, why);
    } else {
      why += "; could not move it aside";
      r = open_result::failed;
    }
  }
  if (r == open_result::ok) {
    s.open = true;
    s.path = path;
    log::info("settings: opened " + path + " (" + std::to_string(s.values.size()) +
              (s.values.size() == 1 ? " key)" : " keys)"));
    return true;
  }
  // The file may still be readable where it cannot be written: show the player's progress rather than a
  // first launch, and keep the session's changes in memory.
  std::error_code exists_ec;
  std::string ro_why;
  if (r == open_result::failed && std::filesystem::is_regular_file(path, exists_ec) &&
      read_only_load(s, path, ro_why) == open_result::ok) {
    s.open = true;
    s.path = path;
    s.read_only = true;
    log::warning("settings: " + path + " cannot be written (" + why + "); showing its " +
                 std::to_string(s.values.size()) + (s.values.size() == 1 ? " key" : " keys") +
                 ", nothing will be saved this session");
    return false;
  }
  log::error("settings: could not open " + path + " (" + why +
             "); settings are kept in memory for this session");
  open_memory();
  return false;
}

void settings::open_memory() {
  close();
  store& s = st();
  std::string why;
  if (try_open(s, ":memory:", why) != open_result::ok)
    log::error("settings: could not make an in-memory store (" + why + "); values live in the cache only");
  s.open = true;
  s.path = ":memory:";
}

void settings::close() {
  store& s = st();
  if (!s.levels.empty()) {
    log::warning("settings: closed while a batch was running; the batch is dropped");
    s.levels.clear();
    s.undo_log.clear();
    s.batch_failed = false;
  }
  close_db(s);
  s.values.clear();
  s.path.clear();
  s.open = false;
  s.read_only = false;
}

bool settings::is_open() { return st().open; }
bool settings::is_read_only() { return st().read_only; }

int settings::get_int(std::string_view key, int def) {
  ensure_open();
  const auto& values = st().values;
  auto it = values.find(key);
  if (it == values.end()) return def;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}

void settings::set_int(std::string_view key, int v) { set_value<int>(key, v); }

std::string settings::get_string(std::string_view key, std::string_view def) {
  ensure_open();
  const auto& values = st().values;
  auto it = values.find(key);
  if (it == values.end()) return std::string(def);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(def);
}

void settings::set_string(std::string_view key, std::string_view v) { set_value<std::string>(key, v); }

bool settings::has_key(std::string_view key) {
  ensure_open();
  return st().values.find(key) != st().values.end();
}

void settings::delete_key(std::string_view key) {
  ensure_open();
  store& s = st();
  remember(key);
  if (auto it = s.values.find(key); it != s.values.end()) s.values.erase(it);
  if (!s.db) return;
  bind_text(s.erase, 1, key);
  write(s.erase, op::erase_key, key);
}

void settings::delete_all() {
  ensure_open();
  store& s = st();
  if (in_batch()) {
    for (auto& [key, v] : s.values) s.undo_log.push_back({key, std::move(v)});
  }
  s.values.clear();
  if (s.db) write(s.erase_all, op::erase_all);
}

settings::batch::batch() {
  ensure_open();
  store& s = st();
  id_ = s.next_batch_id++;
  size_t level = s.levels.size();
  s.levels.push_back({id_, s.undo_log.size()});
  if (!s.db || s.batch_failed) return;
  sqlite3_stmt* start = level == 0 ? s.begin : savepoint_stmt(s, level, sp::begin);
  std::string error;
  if (!run(start, &error)) write_failed(op::batch, {}, error);
}

settings::batch::~batch() { end_level(id_, true); }

void settings::batch::cancel() { end_level(id_, false); }

}  // namespace eng
