// The JSON reader on any text, against a plain reading of RFC 8259 written here:
//   - it takes a text exactly when the plain reading does (UTF-8 throughout, a byte order mark
//     before the value allowed, blanks around it, within the bounds of depth and number of values),
//     and a text it refuses leaves a document that is false and still gives the text back;
//   - what it takes is the plain reading's value: types, members in order with duplicates, strings
//     decoded (half a surrogate pair as U+FFFD), numbers as written;
//   - the value pretty-printed, read again, is the same value, and prints to the same lines;
//   - a line of the pretty-printed form holds no control character (a string's are escaped, DEL
//     too);
//   - the items of a value walk, count and index alike, and Find finds the first member of a name.
//
// Input: one byte that sets the bound on the number of values (1 to 255, or none), then the text.

#include "Json.h"
#include "PlainUtf8.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace rdap;

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

// A value as the plain reading gives it.
struct TPlain {
    TJsonValue::Type type = TJsonValue::Type::Null;
    bool truth = false;
    std::string text;              // a string decoded; a number as written
    std::vector<std::string> keys; // a member's name; empty for an array's items
    std::vector<TPlain> items;
};

// A recursive descent over the grammar of RFC 8259.
class TPlainReader {
  public:
    TPlainReader(std::string_view text, std::size_t maxValues) : s_(text), maxValues_(maxValues) {}

    bool Document(TPlain& out) {
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
        if (!plain::IsUtf8(s_.substr(at_))) return false;
        Blanks();
        if (!Value(out, 0)) return false;
        Blanks();
        return at_ == s_.size();
    }

  private:
    bool Value(TPlain& out, int depth) {
        if (depth > MaxJsonDepth || ++values_ > maxValues_ || at_ >= s_.size()) return false;
        const char c = s_[at_];
        if (c == '{' || c == '[') {
            const bool object = c == '{';
            out.type = object ? TJsonValue::Type::Object : TJsonValue::Type::Array;
            ++at_;
            Blanks();
            if (Take(object ? '}' : ']')) return true;
            for (;;) {
                std::string key;
                TPlain item;
                if (object) {
                    if (!String(key)) return false;
                    Blanks();
                    if (!Take(':')) return false;
                    Blanks();
                }
                if (!Value(item, depth + 1)) return false;
                out.keys.push_back(std::move(key));
                out.items.push_back(std::move(item));
                Blanks();
                if (Take(object ? '}' : ']')) return true;
                if (!Take(',')) return false;
                Blanks();
            }
        }
        if (c == '"') {
            out.type = TJsonValue::Type::String;
            return String(out.text);
        }
        for (const char* word : {"true", "false", "null"}) {
            if (s_.substr(at_).starts_with(word)) {
                at_ += std::string_view(word).size();
                out.type = word[0] == 'n' ? TJsonValue::Type::Null : TJsonValue::Type::Bool;
                out.truth = word[0] == 't';
                return true;
            }
        }
        out.type = TJsonValue::Type::Number;
        return Number(out.text);
    }

    bool Number(std::string& out) {
        const std::size_t start = at_;
        Take('-');
        if (!Take('0') && !Digits()) return false;
        if (Take('.') && !Digits()) return false;
        if (Take('e') || Take('E')) {
            if (!Take('+')) Take('-');
            if (!Digits()) return false;
        }
        out = s_.substr(start, at_ - start);
        return true;
    }

    bool Digits() {
        const std::size_t start = at_;
        while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9')
            ++at_;
        return at_ > start;
    }

    bool String(std::string& out) {
        if (!Take('"')) return false;
        for (;;) {
            if (at_ >= s_.size()) return false;
            const char c = s_[at_++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= s_.size()) return false;
            const char e = s_[at_++];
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
                char32_t u = 0;
                if (!Hex4(u)) return false;
                if (u >= 0xD800 && u <= 0xDBFF && s_.substr(at_, 2) == "\\u") {
                    const std::size_t back = at_;
                    at_ += 2;
                    char32_t low = 0;
                    if (!Hex4(low)) return false;
                    if (low >= 0xDC00 && low <= 0xDFFF)
                        u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                    else
                        at_ = back;
                }
                plain::AppendUtf8(u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u, out);
                break;
            }
            default:
                return false;
            }
        }
    }

    bool Hex4(char32_t& u) {
        if (s_.size() - at_ < 4) return false;
        for (int k = 0; k < 4; ++k) {
            const char h = s_[at_++];
            const int d = h >= '0' && h <= '9'   ? h - '0'
                          : h >= 'a' && h <= 'f' ? h - 'a' + 10
                          : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                 : -1;
            if (d < 0) return false;
            u = u << 4 | static_cast<char32_t>(d);
        }
        return true;
    }

    void Blanks() {
        while (at_ < s_.size() &&
               (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\n' || s_[at_] == '\r'))
            ++at_;
    }

    bool Take(char c) {
        if (at_ >= s_.size() || s_[at_] != c) return false;
        ++at_;
        return true;
    }

    std::string_view s_;
    std::size_t at_ = 0;
    std::size_t values_ = 0;
    std::size_t maxValues_;
};

// The value is the plain one, and its items walk, count and index alike.
void CheckSame(const TJsonValue& value, const TPlain& plain) {
    Check(value.type() == plain.type);
    Check(value.Boolean() == (plain.type == TJsonValue::Type::Bool && plain.truth));
    Check(value.Text() == plain.text);
    const TJsonItems items = value.Items();
    Check(items.size() == plain.items.size() && items.empty() == plain.items.empty());
    std::size_t k = 0;
    for (const TJsonValue& item : items) {
        Check(k < plain.items.size());
        Check(item.Key() == plain.keys[k]);
        Check(&items[k] == &item);
        CheckSame(item, plain.items[k]);
        ++k;
    }
    Check(k == plain.items.size());
    if (value.IsObject()) {
        for (const std::string& key : plain.keys) {
            const TJsonValue* found = value.Find(key);
            Check(found != nullptr && found->Key() == key);
            std::size_t first = 0;
            while (plain.keys[first] != key)
                ++first;
            Check(found == &items[first]);
        }
    } else {
        Check(value.Find("") == nullptr);
    }
}

void CheckPretty(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        for (const char c : line)
            Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t maxValues = data[0] == 0 ? MaxJsonValues : data[0];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const TJsonDocument document = ParseJson(text, maxValues);
    Check(document.Source() == text);
    TPlain plain;
    const bool taken = TPlainReader(text, maxValues).Document(plain);
    Check(static_cast<bool>(document) == taken);
    // The same text handed over with room behind it is read where it is, to the same value.
    std::string owned;
    owned.reserve(text.size() + JsonPadding);
    owned.assign(text);
    const TJsonDocument moved = ParseJson(std::move(owned), maxValues);
    Check(moved.Source() == text && static_cast<bool>(moved) == taken);
    if (!taken) return 0;
    CheckSame(*document, plain);
    CheckSame(*moved, plain);

    const std::vector<std::string> lines = PrettyJson(*document);
    CheckPretty(lines);
    std::string printed;
    for (const std::string& line : lines)
        printed.append(line).append("\n");
    const TJsonDocument again = ParseJson(printed);
    Check(static_cast<bool>(again));
    CheckSame(*again, plain);
    Check(PrettyJson(*again) == lines);
    return 0;
}
