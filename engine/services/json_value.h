#pragma once
// A small JSON reader and string quoting for the services' own files (the analytics lines, the local board).
// Strings are UTF-8: quoting passes valid sequences through and replaces broken bytes with U+FFFD, so every
// line written is valid JSON whatever the game passed in.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class json_value {
 public:
  enum class kind { null, boolean, number, string, array, object };

  // Whole-text parse; false (out left null, a reason in error) on anything malformed, trailing text or
  // nesting deeper than 64.
  static bool parse(std::string_view text, json_value& out, std::string* error = nullptr);
  // Appends s as a quoted JSON string.
  static void append_quoted(std::string& out, std::string_view s);

  kind type() const { return kind_; }
  bool is_object() const { return kind_ == kind::object; }
  bool is_string() const { return kind_ == kind::string; }
  bool is_number() const { return kind_ == kind::number; }
  bool as_bool() const { return flag_; }
  // The string's text, or a number as written.
  const std::string& text() const { return text_; }
  // A number that is a whole value in the range of long long.
  bool as_int64(long long& out) const;
  // Members in file order; find() gives the last one of a name.
  const std::vector<std::pair<std::string, json_value>>& members() const { return members_; }
  const std::vector<json_value>& items() const { return items_; }
  const json_value* find(std::string_view key) const;

 private:
  friend class json_reader;
  kind kind_ = kind::null;
  bool flag_ = false;
  std::string text_;
  std::vector<std::pair<std::string, json_value>> members_;
  std::vector<json_value> items_;
};

}  // namespace eng
