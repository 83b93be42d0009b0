/*
 * Turns JSON text into a tree of json_value nodes by recursive descent, and quotes strings for
 * writing. json_value::parse() hands the text to a json_reader, whose methods share one cursor and
 * one error message: each starts at the cursor, moves it past what it accepted, and on failure
 * leaves it near the fault so that the offset can be reported. Numbers stay as written in the tree
 * and are converted only when as_int64() is called. The quoting side is separate and checks its
 * input bytes with utf8_length().
 */
#include "engine/services/json_value.h"

#include <charconv>
#include <cstdint>

namespace eng {
namespace {

// Picks the shortest form by range and fills it six bits at a time from the top: U+20AC takes the
// third branch and becomes E2 82 AC. There is no range check here; string() replaces surrogates
// first, and the largest pair it combines gives 0x10FFFF.
void append_utf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Length of the valid UTF-8 sequence at s[i], or 0 if the bytes there are not one (overlong forms,
// surrogates and values past U+10FFFF included).
std::size_t utf8_length(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  std::size_t n;
  std::uint32_t cp;
  if (c < 0x80) return 1;
  // C0 and C1 are left out because they could only begin overlong forms of ASCII, and F5 upwards
  // because they would exceed U+10FFFF.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  // Must come before the loop, which reads the following n - 1 bytes unchecked.
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  // Some bad sequences show only once decoded: E0 80 80 gives 0, which is too small for three
  // bytes, and ED A0 80 gives the surrogate 0xD800.
  if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return n;
}

}  // namespace

// Holds a view, not a copy, so the text must outlive the reader. A reader serves one document,
// since neither the cursor nor the error is ever reset.
class json_reader {
 public:
  explicit json_reader(std::string_view t) : t_(t) {}

  bool document(json_value& out, std::string& error) {
    skip_space();
    if (!value(out, 0)) {
      error = error_ + " at offset " + std::to_string(pos_);
      return false;
    }
    skip_space();
    if (pos_ != t_.size()) {
      error = "trailing text at offset " + std::to_string(pos_);
      return false;
    }
    return true;
  }

 private:
  static constexpr int max_depth = 64;

  // Keeps the first reason given, and returns false so that a caller can fail and return in one
  // statement.
  bool fail(const char* why) {
    if (error_.empty()) error_ = why;
    return false;
  }
  void skip_space() {
    while (pos_ < t_.size() && (t_[pos_] == ' ' || t_[pos_] == '\t' || t_[pos_] == '\n' || t_[pos_] == '\r'))
      ++pos_;
  }
  bool literal(std::string_view word) {
    // substr() shortens itself at the end of the text, so a cut-off word such as "tru" compares
    // unequal instead of reading past the end.
    if (t_.substr(pos_, word.size()) != word) return fail("unknown word");
    pos_ += word.size();
    return true;
  }

  // Expects a freshly constructed v: the 'n' case sets nothing and the 'f' case leaves flag_
  // alone, both relying on the defaults. The root has depth 0 and each container adds one, which
  // bounds the recursion and so the stack used.
  bool value(json_value& v, int depth) {
    if (depth > max_depth) return fail("nested too deeply");
    if (pos_ >= t_.size()) return fail("unexpected end");
    const char c = t_[pos_];
    switch (c) {
      case '{':
        return object(v, depth);
      case '[':
        return array(v, depth);
      case '"':
        v.kind_ = json_value::kind::string;
        return string(v.text_);
      case 't':
        v.kind_ = json_value::kind::boolean;
        v.flag_ = true;
        return literal("true");
      case 'f':
        v.kind_ = json_value::kind::boolean;
        return literal("false");
      case 'n':
        return literal("null");
      default:
        if (c == '-' || (c >= '0' && c <= '9')) return number(v);
        return fail("unexpected character");
    }
  }

  bool object(json_value& v, int depth) {
    v.kind_ = json_value::kind::object;
    ++pos_;
    skip_space();
    if (pos_ < t_.size() && t_[pos_] == '}') {
      ++pos_;
      return true;
    }
    for (;;) {
      skip_space();
      // Also refuses a trailing comma: after "," the loop comes back here and finds "}" instead of
      // a quote.
      if (pos_ >= t_.size() || t_[pos_] != '"') return fail("expected a member name");
      std::string key;
      if (!string(key)) return false;
      skip_space();
      if (pos_ >= t_.size() || t_[pos_] != ':') return fail("expected ':'");
      ++pos_;
      skip_space();
      json_value member;
      if (!value(member, depth + 1)) return false;
      // Repeated names are all kept, in order; find() settles which one counts.
      v.members_.emplace_back(std::move(key), std::move(member));
      skip_space();
      if (pos_ < t_.size() && t_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (pos_ < t_.size() && t_[pos_] == '}') {
        ++pos_;
        return true;
      }
      return fail("expected ',' or '}'");
    }
  }

  bool array(json_value& v, int depth) {
    v.kind_ = json_value::kind::array;
    ++pos_;
    skip_space();
    if (pos_ < t_.size() && t_[pos_] == ']') {
      ++pos_;
      return true;
    }
    for (;;) {
      skip_space();
      json_value item;
      if (!value(item, depth + 1)) return false;
      v.items_.push_back(std::move(item));
      skip_space();
      if (pos_ < t_.size() && t_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (pos_ < t_.size() && t_[pos_] == ']') {
        ++pos_;
        return true;
      }
      return fail("expected ',' or ']'");
    }
  }

  bool hex4(std::uint32_t& out) {
    if (pos_ + 4 > t_.size()) return fail("short \\u escape");
    out = 0;
    for (int i = 0; i < 4; ++i) {
      const char h = t_[pos_++];
      out <<= 4;
      if (h >= '0' && h <= '9')
        out |= static_cast<std::uint32_t>(h - '0');
      else if (h >= 'a' && h <= 'f')
        out |= static_cast<std::uint32_t>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F')
        out |= static_cast<std::uint32_t>(h - 'A' + 10);
      else
        return fail("bad \\u escape");
    }
    return true;
  }

  bool string(std::string& out) {
    ++pos_;  // the opening quote
    while (pos_ < t_.size()) {
      const char c = t_[pos_];
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (static_cast<unsigned char>(c) < 0x20) return fail("control character in a string");
      if (c != '\\') {
        out += c;
        ++pos_;
        continue;
      }
      // A backslash as the last character leaves the while loop, not the switch, and ends as an
      // unterminated string.
      if (++pos_ >= t_.size()) break;
      const char e = t_[pos_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          std::uint32_t cp;
          if (!hex4(cp)) return false;
          if (cp >= 0xD800 && cp <= 0xDBFF && t_.substr(pos_, 2) == "\\u") {
            const std::size_t back = pos_;
            pos_ += 2;
            std::uint32_t lo;
            if (!hex4(lo)) return false;
            if (lo >= 0xDC00 && lo <= 0xDFFF)
              cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
            else
              pos_ = back;  // a high half alone; the next escape stands by itself
          }
          if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
          append_utf8(out, cp);
          break;
        }
        default:
          return fail("unknown escape");
      }
    }
    return fail("unterminated string");
  }

  // Checks the grammar only and keeps the exact spelling, so no precision is lost here.
  bool number(json_value& v) {
    const std::size_t start = pos_;
    if (t_[pos_] == '-') ++pos_;
    const auto digits = [&] {
      const std::size_t s = pos_;
      while (pos_ < t_.size() && t_[pos_] >= '0' && t_[pos_] <= '9') ++pos_;
      return pos_ - s;
    };
    const std::size_t int_start = pos_;
    if (digits() == 0) return fail("bad number");
    // "0" and "-0.5" pass, "-012" does not; int_start lies after the sign so that both signs are
    // treated alike.
    if (t_[int_start] == '0' && pos_ - int_start > 1) return fail("leading zero");
    if (pos_ < t_.size() && t_[pos_] == '.') {
      ++pos_;
      if (digits() == 0) return fail("bad number");
    }
    if (pos_ < t_.size() && (t_[pos_] == 'e' || t_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < t_.size() && (t_[pos_] == '+' || t_[pos_] == '-')) ++pos_;
      if (digits() == 0) return fail("bad number");
    }
    v.kind_ = json_value::kind::number;
    v.text_.assign(t_.substr(start, pos_ - start));
    return true;
  }

  std::string_view t_;
  std::size_t pos_ = 0;
  std::string error_;
};

bool json_value::parse(std::string_view text, json_value& out, std::string* error) {
  json_reader r(text);
  std::string why;
  // Built apart from out, so a failed parse never exposes a half-filled tree.
  json_value v;
  if (!r.document(v, why)) {
    out = json_value();
    if (error) *error = why;
    return false;
  }
  out = std::move(v);
  return true;
}

void json_value::append_quoted(std::string& out, std::string_view s) {
  static const char hex[] = "0123456789abcdef";
  out += '"';
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      const std::size_t n = utf8_length(s, i);
      if (n == 0) {
        out += "\\ufffd";
        ++i;
      } else {
        out.append(s.substr(i, n));
        i += n;
      }
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 0xF];
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
  out += '"';
}

bool json_value::as_int64(long long& out) const {
  if (kind_ != kind::number) return false;
  const char* b = text_.data();
  const char* e = b + text_.size();
  long long v = 0;
  auto r = std::from_chars(b, e, v);
  // The whole spelling must be consumed, so "1.0" and "1e3" are refused, as is a value out of
  // range; out is then left untouched.
  if (r.ec != std::errc() || r.ptr != e) return false;
  out = v;
  return true;
}

// Runs through all members without stopping, so the last duplicate wins. The pointer refers into
// this object's own storage; it is null when the name is absent or this is not an object.
const json_value* json_value::find(std::string_view key) const {
  const json_value* found = nullptr;
  for (const auto& [k, v] : members_)
    if (k == key) found = &v;
  return found;
}

}  // namespace eng
