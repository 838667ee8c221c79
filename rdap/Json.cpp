#include "Json.h"

#include "Utf8.h"

#include <algorithm>
#include <cstring>
#include <simdjson.h>

namespace rdap {

static_assert(sizeof(TJsonValue) == 24);

namespace {

namespace od = simdjson::ondemand;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?  simdjson reads a number only when asked
// for its value; its text is kept as written, so it is checked here.
bool IsNumber(std::string_view s) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < s.size() && IsDigit(s[i]))
            ++i;
        return i > start;
    };
    const auto take = [&](char c) {
        if (i >= s.size() || s[i] != c) return false;
        ++i;
        return true;
    };
    take('-');
    if (take('0')) {
    } else if (!digits()) {
        return false;
    }
    if (take('.') && !digits()) return false;
    if (take('e') || take('E')) {
        if (!take('+')) take('-');
        if (!digits()) return false;
    }
    return i == s.size();
}

std::string_view WithoutTrailingBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

int HexDigit(char h) {
    if (h >= '0' && h <= '9') return h - '0';
    if (h >= 'a' && h <= 'f') return h - 'a' + 10;
    if (h >= 'A' && h <= 'F') return h - 'A' + 10;
    return -1;
}

} // namespace

// Walks simdjson's reading of the text, in the order of the text, and writes one node for each
// value. simdjson's on-demand front end keeps no tree of its own: besides the text, it holds the
// positions of the text's structural characters, which go when the walk is done. It checks what
// lies between the values only as far as it needs to find them, and takes a few texts that are no
// JSON ("{"a":"b":}}"); so the walk checks the text between the values itself: the blanks, the
// commas, the colons and the closing brackets.
class TJsonReader {
  public:
    TJsonReader(std::string_view text, char* decoded, std::vector<TJsonValue>& nodes,
                std::size_t maxValues)
        : limit_(text.data() + text.size()), decoded_(decoded), nodes_(nodes),
          maxValues_(maxValues) {}

    // A value at `depth` (the document's own is at 0); `value` is a simdjson document or value.
    // `key` is where the member's name begins, after its opening quote, for a member's value.
    // `after` is where the text before the value (or its member's name) ended: blanks, and a comma
    // when `comma` is set, stand between.
    template <class V>
    bool Value(V& value, int depth, const char* key, const char* after, bool comma) {
        if (depth > MaxJsonDepth || nodes_.size() >= maxValues_) return false;
        od::json_type type;
        // The value's text up to what follows it, blanks and all.
        std::string_view token;
        if (value.type().get(type) ||
            simdjson::simdjson_result<std::string_view>(value.raw_json_token()).get(token))
            return false;
        if (!Between(after, key ? key - 1 : token.data(), comma)) return false;
        const std::size_t at = nodes_.size();
        nodes_.emplace_back();
        TJsonValue node;
        if (key && !Key(key, token.data(), node)) return false;
        switch (type) {
        case od::json_type::object:
            node.type_ = static_cast<std::uint32_t>(TJsonValue::Type::Object);
            if (!Members(value, depth, token.data(), node.size_)) return false;
            node.span_ = nodes_.size() - at;
            break;
        case od::json_type::array:
            node.type_ = static_cast<std::uint32_t>(TJsonValue::Type::Array);
            if (!Items(value, depth, token.data(), node.size_)) return false;
            node.span_ = nodes_.size() - at;
            break;
        case od::json_type::string: {
            node.type_ = static_cast<std::uint32_t>(TJsonValue::Type::String);
            // The closing quote is the last of the text before what follows.
            const std::string_view quoted = WithoutTrailingBlanks(token);
            std::string_view text;
            if (quoted.size() < 2 || quoted.back() != '"' ||
                !Decoded(quoted.substr(1, quoted.size() - 2), text))
                return false;
            end_ = quoted.data() + quoted.size();
            node.text_ = text.data();
            node.size_ = static_cast<std::uint32_t>(text.size());
            break;
        }
        case od::json_type::number: {
            node.type_ = static_cast<std::uint32_t>(TJsonValue::Type::Number);
            const std::string_view text = WithoutTrailingBlanks(token);
            if (!IsNumber(text)) return false;
            end_ = text.data() + text.size();
            node.text_ = text.data();
            node.size_ = static_cast<std::uint32_t>(text.size());
            break;
        }
        // true, false and null are read from their text: simdjson's own tests of one that is the
        // whole document look at the wrong byte after it, and take "falsex" and refuse "null ".
        case od::json_type::boolean: {
            node.type_ = static_cast<std::uint32_t>(TJsonValue::Type::Bool);
            const std::string_view text = WithoutTrailingBlanks(token);
            if (text != "true" && text != "false") return false;
            end_ = text.data() + text.size();
            node.size_ = text == "true" ? 1 : 0;
            break;
        }
        case od::json_type::null: {
            const std::string_view text = WithoutTrailingBlanks(token);
            if (text != "null") return false;
            end_ = text.data() + text.size();
            break;
        }
        }
        nodes_[at] = node;
        return true;
    }

    // Just past the last value read.
    const char* End() const { return end_; }

  private:
    // `open` is the object's "{".
    template <class V> bool Members(V& value, int depth, const char* open, std::uint32_t& count) {
        od::object object;
        if (value.get_object().get(object)) return false;
        const char* after = open + 1;
        for (auto member : object) {
            od::field field;
            if (std::move(member).get(field)) return false;
            od::value item = field.value();
            if (!Value(item, depth + 1, field.key().raw(), after, count > 0)) return false;
            after = end_;
            ++count;
        }
        return Close(after, '}');
    }

    // `open` is the array's "[".
    template <class V> bool Items(V& value, int depth, const char* open, std::uint32_t& count) {
        od::array array;
        if (value.get_array().get(array)) return false;
        const char* after = open + 1;
        for (auto element : array) {
            od::value item;
            if (element.get(item) || !Value(item, depth + 1, nullptr, after, count > 0))
                return false;
            after = end_;
            ++count;
        }
        return Close(after, ']');
    }

    // Blanks from `from` to `to`, with one comma among them when `comma` is set.
    static bool Between(const char* from, const char* to, bool comma) {
        if (from > to) return false;
        while (from < to && IsBlank(*from))
            ++from;
        if (comma) {
            if (from == to || *from++ != ',') return false;
            while (from < to && IsBlank(*from))
                ++from;
        }
        return from == to;
    }

    // Blanks from `after` to the bracket that closes the object or array.
    bool Close(const char* after, char bracket) {
        while (after < limit_ && IsBlank(*after))
            ++after;
        if (after == limit_ || *after != bracket) return false;
        end_ = after + 1;
        return true;
    }

    // The member's name, from where it begins (after its opening quote) to its closing quote,
    // which stands before the colon before the value: simdjson has checked the colon.
    bool Key(const char* key, const char* value, TJsonValue& node) {
        const char* at = value;
        while (at > key && IsBlank(at[-1]))
            --at;
        if (at <= key || *--at != ':') return false;
        while (at > key && IsBlank(at[-1]))
            --at;
        if (at <= key || *--at != '"') return false;
        std::string_view name;
        if (!Decoded(std::string_view(key, at - key), name)) return false;
        node.key_ = name.data();
        node.keySize_ = static_cast<std::uint32_t>(name.size());
        return true;
    }

    // A string's text between its quotes, as it is when it holds no escape, decoded into
    // `decoded_` otherwise. simdjson has found where each string ends, and checked that the text
    // is UTF-8 and that no string holds a control character; escapes, it checks only when asked
    // for a string's value. Decoding never lengthens a string ("\n" is one byte, "\uXXXX" at most
    // three, a pair of them four), so the text's length is room enough for all of them.
    bool Decoded(std::string_view raw, std::string_view& out) {
        const char* backslash = static_cast<const char*>(std::memchr(raw.data(), '\\', raw.size()));
        const std::size_t plain = backslash ? backslash - raw.data() : raw.size();
        if (std::memchr(raw.data(), '"', plain)) return false; // the text ran past a string's end
        if (!backslash) {
            out = raw;
            return true;
        }
        const char* const end = raw.data() + raw.size();
        char* const start = decoded_;
        decoded_ = std::copy(raw.data(), backslash, decoded_);
        for (const char* p = backslash; p < end;) {
            const char c = *p++;
            if (c == '"') return false;
            if (c != '\\')
                *decoded_++ = c;
            else if (!Escape(p, end))
                return false;
        }
        out = std::string_view(start, decoded_ - start);
        return true;
    }

    // After a backslash.
    bool Escape(const char*& p, const char* end) {
        if (p >= end) return false;
        const char c = *p++;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            *decoded_++ = c;
            return true;
        case 'b':
            *decoded_++ = '\b';
            return true;
        case 'f':
            *decoded_++ = '\f';
            return true;
        case 'n':
            *decoded_++ = '\n';
            return true;
        case 'r':
            *decoded_++ = '\r';
            return true;
        case 't':
            *decoded_++ = '\t';
            return true;
        case 'u':
            return Unicode(p, end);
        default:
            return false;
        }
    }

    // A high surrogate joins the low one escaped right after it; either half alone is U+FFFD.
    bool Unicode(const char*& p, const char* end) {
        char32_t c = 0;
        if (!Hex4(p, end, c)) return false;
        if (c >= 0xD800 && c <= 0xDBFF && end - p >= 2 && p[0] == '\\' && p[1] == 'u') {
            const char* back = p;
            p += 2;
            char32_t low = 0;
            if (!Hex4(p, end, low)) return false;
            if (low >= 0xDC00 && low <= 0xDFFF)
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            else
                p = back; // the next escape stands on its own
        }
        std::string utf8;
        AppendUtf8(c, utf8); // a surrogate left alone comes out as U+FFFD
        decoded_ = std::copy(utf8.begin(), utf8.end(), decoded_);
        return true;
    }

    static bool Hex4(const char*& p, const char* end, char32_t& c) {
        if (end - p < 4) return false;
        for (int k = 0; k < 4; ++k) {
            const int digit = HexDigit(*p++);
            if (digit < 0) return false;
            c = c << 4 | static_cast<char32_t>(digit);
        }
        return true;
    }

    const char* limit_; // the text's end
    char* decoded_;
    const char* end_ = nullptr;
    std::vector<TJsonValue>& nodes_;
    std::size_t maxValues_;
};

namespace {

void AppendQuoted(std::string_view text, std::string& out) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u == 0x7F) { // DEL too: no control character reaches a line
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

std::string Indent(std::size_t depth) {
    return std::string(std::min(2 * depth, MaxPrettyIndent), ' ');
}

// `line` holds what goes before the value on its first line (the indent and the member's name),
// `after` what follows it on its last (a comma before the next item). False once `out` wants no
// more lines.
bool Pretty(const TJsonValue& value, std::string line, std::size_t depth, std::string_view after,
            const TJsonLineSink& out) {
    using Type = TJsonValue::Type;
    switch (value.type()) {
    case Type::Null:
        return out(std::move(line.append("null").append(after)));
    case Type::Bool:
        return out(std::move(line.append(value.Boolean() ? "true" : "false").append(after)));
    case Type::Number:
        return out(std::move(line.append(value.Text()).append(after)));
    case Type::String:
        AppendQuoted(value.Text(), line);
        return out(std::move(line.append(after)));
    case Type::Array:
    case Type::Object:
        break;
    }
    const bool object = value.type() == Type::Object;
    const TJsonItems items = value.Items();
    if (items.empty()) return out(std::move(line.append(object ? "{}" : "[]").append(after)));
    if (!out(std::move(line.append(object ? "{" : "[")))) return false;
    const std::string inner = Indent(depth + 1);
    std::size_t left = items.size();
    for (const TJsonValue& item : items) {
        std::string head = inner;
        if (object) {
            AppendQuoted(item.Key(), head);
            head += ": ";
        }
        if (!Pretty(item, std::move(head), depth + 1, --left > 0 ? "," : "", out)) return false;
    }
    return out(std::move(Indent(depth).append(object ? "}" : "]").append(after)));
}

} // namespace

std::string_view TJsonValue::Text() const {
    if (type() != Type::String && type() != Type::Number) return {};
    return {text_, size_};
}

TJsonItems TJsonValue::Items() const {
    if (!Nests()) return {};
    return {this + 1, size_};
}

const TJsonValue* TJsonValue::Find(std::string_view key) const {
    if (type() != Type::Object) return nullptr;
    for (const TJsonValue& member : Items())
        if (member.Key() == key) return &member;
    return nullptr;
}

std::string TJsonValue::Text(std::string_view key) const {
    const TJsonValue* member = Find(key);
    return member ? std::string(member->Text()) : std::string();
}

TJsonItems TJsonValue::Items(std::string_view key) const {
    const TJsonValue* member = Find(key);
    return member && member->IsArray() ? member->Items() : TJsonItems();
}

TJsonItems::iterator TJsonItems::end() const {
    if (count_ == 0) return begin();
    // The items of a value lie between it and the value after it.
    const TJsonValue* owner = first_ - 1;
    return iterator(owner->Next());
}

const TJsonValue& TJsonItems::operator[](std::size_t index) const {
    auto at = begin();
    while (index-- > 0)
        ++at;
    return *at;
}

TJsonDocument ParseJson(std::string_view text, std::size_t maxValues) {
    return ParseJson(std::string(text), maxValues);
}

TJsonDocument ParseJson(std::string&& text, std::size_t maxValues) {
    TJsonDocument document;
    document.size_ = text.size();
    document.text_ = std::move(text);
    // simdjson reads past the end of the text in blocks; the padding keeps that inside the buffer.
    static_assert(JsonPadding >= simdjson::SIMDJSON_PADDING);
    document.text_.reserve(document.size_ + JsonPadding);
    std::string_view json = document.Source();
    if (json.size() > MaxJsonBytes) return document;
    if (json.substr(0, 3) == "\xEF\xBB\xBF") json.remove_prefix(3);

    // At most one node a byte and a half: "[0,0,0]" is four values in seven bytes.
    document.nodes_.reserve(std::min(maxValues, json.size() / 2 + 1));
    document.decoded_ = std::make_unique_for_overwrite<char[]>(json.size());
    const auto fail = [&document] {
        document.nodes_ = {};
        return std::move(document);
    };
    od::parser parser;
    od::document root;
    if (parser.iterate(json, document.text_.capacity() - (json.data() - document.text_.data()))
            .get(root))
        return fail();
    TJsonReader reader(json, document.decoded_.get(), document.nodes_, maxValues);
    od::json_type type;
    if (root.type().get(type)) return fail();
    if (type == od::json_type::array || type == od::json_type::object) {
        od::value value;
        const char* after = nullptr;
        if (root.get_value().get(value) || !reader.Value(value, 0, nullptr, json.data(), false))
            return fail();
        if (!root.current_location().get(after)) return fail(); // something follows the value
    } else if (!reader.Value(root, 0, nullptr, json.data(), false)) {
        return fail();
    }
    // After the value, only blanks.
    if (!std::all_of(reader.End(), json.data() + json.size(), IsBlank)) return fail();
    return document;
}

std::vector<std::string> PrettyJson(const TJsonValue& value) {
    std::vector<std::string> lines;
    PrettyJson(value, [&lines](std::string&& line) {
        lines.push_back(std::move(line));
        return true;
    });
    return lines;
}

void PrettyJson(const TJsonValue& value, const TJsonLineSink& line) {
    Pretty(value, {}, 0, {}, line);
}

} // namespace rdap
