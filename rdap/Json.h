#pragma once
// JSON (RFC 8259) for RDAP answers and IANA's bootstrap files, read by simdjson, and the
// pretty-printed form of what was read. A document keeps its text and one small node for each
// value, in the order of the text: a string is its bytes in the text itself, or decoded beside it
// when it holds escapes ("\u" escapes become UTF-8, half a surrogate pair becomes U+FFFD); a
// number is its text as written. Object members keep their order and every duplicate. A text that
// is no UTF-8 is no JSON (RDAP allows nothing else). A hostile document cannot exhaust the stack or
// the memory: nesting, the number of values and the text's length are bounded, and a document
// past a bound is not read.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rdap {

inline constexpr int MaxJsonDepth = 256;
inline constexpr std::size_t MaxJsonValues = 1'000'000;
inline constexpr std::size_t MaxJsonBytes = (std::size_t{1} << 28) - 1;
// The room the reader needs after a text's end: a text handed over with this much room (capacity)
// behind it is read where it is, without a copy.
inline constexpr std::size_t JsonPadding = 64;

class TJsonItems;

// A value of a document (see TJsonDocument), valid while the document lives: 24 bytes, one for
// every value of the text.
class TJsonValue {
  public:
    enum class Type : unsigned char { Null, Bool, Number, String, Array, Object };

    Type type() const { return static_cast<Type>(keyAndType_ >> TypeShift); }
    bool IsObject() const { return type() == Type::Object; }
    bool IsArray() const { return type() == Type::Array; }
    bool IsString() const { return type() == Type::String; }
    // True for true.
    bool Boolean() const { return type() == Type::Bool && size_ != 0; }
    // A string's bytes, or a number as written; empty otherwise.
    std::string_view Text() const;
    // The member's name, when this is a member of an object.
    std::string_view Key() const { return {key_, keyAndType_ & KeySizeMask}; }
    // An array's items, or an object's member values (each with its Key); none otherwise.
    TJsonItems Items() const;

    // The first member of that name, or null; null too when this is no object.
    const TJsonValue* Find(std::string_view key) const;
    // The member's text when it is a string or a number; empty otherwise.
    std::string Text(std::string_view key) const;
    // The member's items when it is an array; none otherwise.
    TJsonItems Items(std::string_view key) const;

    TJsonValue() = default;

  private:
    friend class TJsonDocument;
    friend class TJsonItems;
    friend class TJsonReader;

    // A value whose every field is known when it is read: written in one go.
    TJsonValue(Type type, const char* text, std::uint32_t size, std::string_view key)
        : text_(text), key_(key.data()), size_(size),
          keyAndType_(static_cast<std::uint32_t>(type) << TypeShift |
                      static_cast<std::uint32_t>(key.size())) {}

    bool Nests() const { return type() == Type::Array || type() == Type::Object; }
    // The value after this one and all it holds: the next item of the same array or object.
    const TJsonValue* Next() const { return this + (Nests() ? span_ : 1); }

    union {
        const char* text_ = nullptr; // a string's or a number's bytes
        std::size_t span_; // an array or object: its nodes, its own and those of all it holds
    };
    const char* key_ = nullptr;
    std::uint32_t size_ = 0; // the bytes of the text; the items; 1 for true
    // The name's length in the low 28 bits, the type in the high 4, in one word written whole: a
    // bit-field is written by reading its word first, and a read of a fresh page before its first
    // write costs the system a second fault for the page (the nodes are written into fresh memory).
    static constexpr int TypeShift = 28;
    static constexpr std::uint32_t KeySizeMask = (std::uint32_t{1} << TypeShift) - 1;
    std::uint32_t keyAndType_ = 0;
};

// The items of an array or an object, in order.
class TJsonItems {
  public:
    class iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TJsonValue;
        using difference_type = std::ptrdiff_t;
        using pointer = const TJsonValue*;
        using reference = const TJsonValue&;

        iterator() = default;
        explicit iterator(const TJsonValue* at) : at_(at) {}
        reference operator*() const { return *at_; }
        pointer operator->() const { return at_; }
        iterator& operator++() {
            at_ = at_->Next();
            return *this;
        }
        iterator operator++(int) {
            iterator was = *this;
            ++*this;
            return was;
        }
        bool operator==(const iterator&) const = default;

      private:
        const TJsonValue* at_ = nullptr;
    };

    TJsonItems() = default;
    TJsonItems(const TJsonValue* first, std::size_t count) : first_(first), count_(count) {}

    iterator begin() const { return iterator(first_); }
    iterator end() const;
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // The item at `index`, found by walking the ones before it.
    const TJsonValue& operator[](std::size_t index) const;

  private:
    const TJsonValue* first_ = nullptr;
    std::size_t count_ = 0;
};

// A text read as JSON: its root value, or nothing when the text is no JSON or passes a bound. The
// values point into the document, which keeps the text (read or not) for them; moving the
// document moves none of it.
class TJsonDocument {
  public:
    TJsonDocument() = default;
    TJsonDocument(TJsonDocument&&) noexcept = default;
    TJsonDocument& operator=(TJsonDocument&&) noexcept = default;

    explicit operator bool() const { return !nodes_.empty(); }
    const TJsonValue& operator*() const { return nodes_.front(); }
    const TJsonValue* operator->() const { return &nodes_.front(); }
    // The text the document was read from, JSON or not.
    std::string_view Source() const { return {text_.data(), size_}; }

  private:
    friend TJsonDocument ParseJson(std::string&& text, std::size_t maxValues);

    std::string text_; // the text, with simdjson's padding after it
    std::size_t size_ = 0;
    std::unique_ptr<char[]> decoded_; // the strings that hold escapes, decoded
    std::vector<TJsonValue> nodes_;   // the values in the order of the text
};

// The value the whole of `text` holds (blanks around it allowed, a UTF-8 byte order mark before
// it skipped); nothing when the text is no JSON or passes the bounds above (or a lower bound on
// the number of values that a caller sets). The document keeps a copy of the text, or takes it
// over.
TJsonDocument ParseJson(std::string_view text, std::size_t maxValues = MaxJsonValues);
TJsonDocument ParseJson(std::string&& text, std::size_t maxValues = MaxJsonValues);
inline TJsonDocument ParseJson(const char* text, std::size_t maxValues = MaxJsonValues) {
    return ParseJson(std::string_view(text), maxValues);
}

// The value written out again, two blanks of indent a level, one member or item a line; strings
// are escaped only where JSON requires it, and DEL as well, so that no line holds a control
// character and non-ASCII text stays readable. The indent stops growing at MaxPrettyIndent
// blanks (30 levels): past that depth a line would carry more blanks than text, and a bracket of
// the text would make a line of more than 60 bytes.
inline constexpr std::size_t MaxPrettyIndent = 60;
std::vector<std::string> PrettyJson(const TJsonValue& value);
// The same lines handed to `line` one by one as they are made, until it returns false.
using TJsonLineSink = std::function<bool(std::string&& line)>;
void PrettyJson(const TJsonValue& value, const TJsonLineSink& line);

} // namespace rdap
