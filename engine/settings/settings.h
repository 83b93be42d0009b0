#pragma once
// The key-value settings store: integers and strings by key, kept in an SQLite file in the persistent data
// folder (WAL journal, synchronous=NORMAL), or in memory for tests.
//
// Contracts:
// - Game thread only. Every call works without an explicit open: the first call opens an in-memory store.
// - Values are typed, as in the usual key-value prefs stores: a key holds either an int or a string, the last
//   set_* decides which. Reading it as the other type returns the default (an int key read with get_string
//   gives def, and vice versa); has_key is true for both. We chose this over converting ("12" <-> 12) so a
//   save that changes a key's type cannot be read back as a half-parsed value.
// - Reads come from a cache loaded at open, so get_* never touch the disk and do not allocate (get_string
//   returns a copy of the value).
// - Every write outside a batch is committed on its own. A write the disk refuses (full, read-only, locked by
//   another process) logs an error and the new value stays in memory, so the session goes on; it is not
//   retried.
// - Keys and values are stored byte for byte (quotes, unicode, any bytes but NUL in keys).
#include <string>
#include <string_view>

namespace eng {

class settings {
 public:
  // Opens (creating if needed) the store at path; a store already open is closed first. A file that is not
  // a valid store (damaged, not a database, another schema) is moved aside to "<path>.damaged-<n>" with a
  // warning and a fresh store starts, as on a first launch. Returns false only if no file store could be
  // opened at all; the session then runs on an in-memory store (logged as an error). A file that can be read
  // but not written (a read-only folder, a disk too full for the journal) is read into a read-only session:
  // its values are shown, writes change memory only, and one warning says nothing will be saved; that also
  // returns false. A key whose value is of a type the store does not write (a real, a blob, a null, an
  // integer past int) is present (has_key) and reads as the default.
  static bool open_file(const std::string& path);
  // A fresh in-memory store; what tests use.
  static void open_memory();
  // Closes the store; a batch still running is rolled back. The next call opens an in-memory store.
  static void close();
  static bool is_open();
  // A session on a file that could be read but not written (see open_file).
  static bool is_read_only();

  static int get_int(std::string_view key, int def = 0);
  static void set_int(std::string_view key, int v);
  static std::string get_string(std::string_view key, std::string_view def = "");
  static void set_string(std::string_view key, std::string_view v);
  static bool has_key(std::string_view key);
  static void delete_key(std::string_view key);
  static void delete_all();

  // A group of writes that lands whole or not at all. Destruction commits; cancel() undoes every write made
  // since construction (reads show the old values again) and ends the batch. A batch made while another is
  // running joins it: its writes land when the outermost one commits, and its cancel() undoes only its own
  // writes. If one write of a batch fails, none of the batch reaches the disk (the values stay in memory).
  // A batch outlived by its store (close, reopen) does nothing.
  class batch {
   public:
    batch();
    ~batch();
    batch(const batch&) = delete;
    batch& operator=(const batch&) = delete;
    void cancel();

   private:
    int id_ = 0;
  };
};

}  // namespace eng
