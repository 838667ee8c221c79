#include "Json.h"

#include "Utf8.h"

#include <algorithm>
#include <cstring>
#include <simdjson.h>
#include <sys/mman.h>
#include <unistd.h>

namespace rdap {

static_assert(sizeof(TJsonValue) == 24);

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?  A number is kept as written and never read
// as a value, so nothing else checks it.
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

// Advises the system on the whole pages from `begin` to `end`; the end of the last of them, or
// null when there is none.
const void* Advise(const void* begin, const void* end, int advice) {
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto from = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) & ~(page - 1);
    const auto to = reinterpret_cast<std::uintptr_t>(end) & ~(page - 1);
    if (to <= from) return nullptr;
    madvise(reinterpret_cast<void*>(from), to - from, advice);
    return reinterpret_cast<const void*>(to);
}

// Arrays written once from end to end and read once (the token positions, the nodes) fault in far
// fewer pages when the system backs them with huge pages where it can, which it does for such
// memory only when asked. For the 13.5 MB entity answer of the benchmarks: 6,000 faults become
// 700, and the read takes 15% less time.
void AskHugePages(const void* data, std::size_t bytes) {
    Advise(data, static_cast<const char*>(data) + bytes, MADV_HUGEPAGE);
}

int HexDigit(char h) {
    if (h >= '0' && h <= '9') return h - '0';
    if (h >= 'a' && h <= 'f') return h - 'a' + 10;
    if (h >= 'A' && h <= 'F') return h - 'A' + 10;
    return -1;
}

} // namespace

// Walks the tokens simdjson's first stage finds in the text, in the order of the text, and
// writes one node for each value. That stage has checked that the text is UTF-8 and that every
// string is closed and holds no control character; it gives the position of each structural
// character ({ } [ ] : ,) and of the first byte of each string, number and literal, and nothing
// but blanks stands between one token and the next. The walk checks the grammar itself: the order
// of the tokens, the numbers and literals, and the escapes.
class TJsonReader {
  public:
    // `tokens` are the positions in `text` of its `count` tokens; `tokens[count]` is the text's
    // length.
    TJsonReader(std::string_view text, const std::uint32_t* tokens, std::size_t count,
                char* decoded, std::vector<TJsonValue>& nodes, std::size_t maxValues)
        : text_(text.data()), textEnd_(text.data() + text.size()), backslash_(text_), at_(tokens),
          end_(tokens + count), given_(tokens), walked_(tokens + std::min(count, GiveBackEvery)),
          decoded_(decoded), nodes_(nodes), maxValues_(maxValues) {}

    // The whole text: one value and nothing after it. A loop over the tokens rather than a
    // descent: the arrays and objects open around the value being read stand in `open_`.
    bool Document() {
        std::string_view key; // the name of the member whose value comes next
        for (;;) {
            // A value.
            if (depth_ > MaxJsonDepth || nodes_.size() >= maxValues_ || at_ == end_) return false;
            if (at_ >= walked_) GiveBackWalked();
            using Type = TJsonValue::Type;
            const char* const begin = text_ + *at_;
            switch (*begin) {
            case '{':
            case '[': {
                const bool object = *begin == '{';
                open_[depth_++] = nodes_.size();
                nodes_.push_back(TJsonValue(object ? Type::Object : Type::Array, nullptr, 0, key));
                ++at_;
                if (Next(object ? '}' : ']')) {
                    Close();
                    break;
                }
                if (!object)
                    key = {};
                else if (!Name(key))
                    return false;
                continue; // to the first item
            }
            case '"': {
                std::string_view text;
                if (!String(text)) return false;
                nodes_.push_back(TJsonValue(Type::String, text.data(),
                                            static_cast<std::uint32_t>(text.size()), key));
                break;
            }
            default: {
                const std::string_view token = Token();
                if (token == "true" || token == "false")
                    nodes_.push_back(TJsonValue(Type::Bool, nullptr, token == "true", key));
                else if (token == "null")
                    nodes_.push_back(TJsonValue(Type::Null, nullptr, 0, key));
                else if (IsNumber(token))
                    nodes_.push_back(TJsonValue(Type::Number, token.data(),
                                                static_cast<std::uint32_t>(token.size()), key));
                else
                    return false;
                ++at_;
                break;
            }
            }
            // After a value: the next item of the array or object open around it, or its end.
            for (;;) {
                if (depth_ == 0) return at_ == end_;
                TJsonValue& owner = nodes_[open_[depth_ - 1]];
                ++owner.size_;
                const bool object = owner.IsObject();
                if (Next(',')) {
                    if (!object)
                        key = {};
                    else if (!Name(key))
                        return false;
                    break; // to the next item
                }
                if (!Next(object ? '}' : ']')) return false;
                Close();
            }
        }
    }

  private:
    // The positions behind the walk are not needed again: whole pages of them go back to the
    // system, a batch at a time, so that they do not stand beside all the nodes at the walk's
    // end (a 13.5 MB answer has 9 MB of them). The pages stay mapped, and would read as zeros.
    void GiveBackWalked() {
        if (const void* given = Advise(given_, at_, MADV_DONTNEED))
            given_ = static_cast<const std::uint32_t*>(given);
        walked_ = at_ + std::min(static_cast<std::size_t>(end_ - at_), GiveBackEvery);
    }

    // Ends the array or object open innermost, its items all read.
    void Close() {
        const std::size_t at = open_[--depth_];
        nodes_[at].span_ = nodes_.size() - at;
    }

    // A member's name and the colon after it.
    bool Name(std::string_view& key) {
        return at_ != end_ && text_[*at_] == '"' && String(key) && Next(':');
    }

    // The next token's text, without the blanks that follow it.
    std::string_view Token() const {
        const char* begin = text_ + at_[0];
        const char* end = text_ + at_[1];
        while (end > begin + 1 && IsBlank(end[-1]))
            --end;
        return {begin, static_cast<std::size_t>(end - begin)};
    }

    // Takes the next token when it is the structural character `c`.
    bool Next(char c) {
        if (at_ == end_ || text_[*at_] != c) return false;
        ++at_;
        return true;
    }

    // Takes the string at the next token, which begins with its opening quote.
    bool String(std::string_view& out) {
        const std::string_view quoted = Token();
        if (quoted.size() < 2 || quoted.back() != '"') return false;
        ++at_;
        return Decoded(quoted.substr(1, quoted.size() - 2), out);
    }

    // A string's text between its quotes, as it is when it holds no escape, decoded into
    // `decoded_` otherwise. simdjson has found where each string ends, and checked that the text
    // is UTF-8 and that no string holds a control character; the escapes are checked here.
    // Decoding never lengthens a string ("\n" is one byte, "\uXXXX" at most three, a pair of them
    // four), so the text's length is room enough for all of them. Strings come in the order of the
    // text, and few hold a backslash: the next backslash is looked for only once the strings have
    // passed the last one found.
    bool Decoded(std::string_view raw, std::string_view& out) {
        if (backslash_ < raw.data()) {
            const auto* found = static_cast<const char*>(
                std::memchr(raw.data(), '\\', static_cast<std::size_t>(textEnd_ - raw.data())));
            backslash_ = found ? found : textEnd_;
        }
        const char* const end = raw.data() + raw.size();
        if (backslash_ >= end) {
            out = raw;
            return true;
        }
        return Unescaped(raw, out);
    }

    // The string whose text, between its quotes, holds a backslash at `backslash_`.
    [[gnu::noinline]] bool Unescaped(std::string_view raw, std::string_view& out) {
        const char* const end = raw.data() + raw.size();
        char* const start = decoded_;
        decoded_ = std::copy(raw.data(), backslash_, decoded_);
        for (const char* p = backslash_; p < end;) {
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

    const char* text_;
    const char* textEnd_;
    const char* backslash_;       // the next backslash in the text, once past the strings read
    const std::uint32_t* at_;     // the next token
    const std::uint32_t* end_;    // past the last token
    const std::uint32_t* given_;  // the positions before this one have gone back to the system
    const std::uint32_t* walked_; // where the next batch of them goes back
    static constexpr std::size_t GiveBackEvery = 256 << 10;
    std::size_t
        open_[MaxJsonDepth + 1]; // the nodes of the arrays and objects open, outermost first
    int depth_ = 0;              // how many are open
    char* decoded_;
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

    const auto fail = [&document] {
        document.nodes_ = {};
        return std::move(document);
    };
    // simdjson's first stage alone: its second would build a tree of its own, to be read into the
    // nodes again. The stage is reached through the interface simdjson's own parsers use, which
    // it marks as internal: a new version of the library may change it, and the reader's tests
    // and fuzz target would show it.
    std::unique_ptr<simdjson::internal::dom_parser_implementation> stage;
    if (simdjson::get_active_implementation()->create_dom_parser_implementation(
            json.size(), MaxJsonDepth + 1, stage))
        return fail();
    AskHugePages(stage->structural_indexes.get(), json.size() * sizeof(std::uint32_t));
    if (stage->stage1(reinterpret_cast<const std::uint8_t*>(json.data()), json.size(),
                      simdjson::stage1_mode::regular))
        return fail();
    // Every value begins with a token of its own.
    const std::size_t tokens = stage->n_structural_indexes;
    document.nodes_.reserve(std::min(maxValues, tokens));
    AskHugePages(document.nodes_.data(), document.nodes_.capacity() * sizeof(TJsonValue));
    document.decoded_ = std::make_unique_for_overwrite<char[]>(json.size());
    TJsonReader reader(json, stage->structural_indexes.get(), tokens, document.decoded_.get(),
                       document.nodes_, maxValues);
    if (!reader.Document()) return fail();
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
