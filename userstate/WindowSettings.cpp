/*
 * Turns the window settings into INI text and back. SettingsFileBytes writes three sections in a
 * fixed order. ParseSettingsFile first cuts the bytes into sections with Sections, then takes each
 * value through Read and Number, which check its range, and gives nothing when any required value
 * is absent or wrong. TSettingsFile ties this to a TUserStateFile: Load parses only bytes that
 * were read whole, and Save hands the complete text to one replacing write.
 */
#include "WindowSettings.h"

#include <charconv>
#include <map>

namespace {

using TSection = std::map<std::string, std::string, std::less<>>;
using TSections = std::map<std::string, TSection, std::less<>>;

// The lines of the file, cut at CR LF or LF, by section; none when a line is neither a section,
// a key with its value, nor empty, or when a key or a section comes twice.
std::optional<TSections> Sections(std::string_view bytes) {
    // A zero byte anywhere makes the whole text damaged, so no key or value can hold one.
    if (bytes.find('\0') != std::string_view::npos) return std::nullopt;
    TSections sections;
    TSection* current = nullptr;
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        std::string_view line = bytes.substr(0, lf);
        // Without a final LF the last line takes the rest: "a=1\r\nb=2" gives "a=1\r", then "b=2".
        bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
        // Only one CR right before the LF is dropped; a CR left anywhere else in the line then
        // makes the file damaged.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if (line.find('\r') != std::string_view::npos) return std::nullopt;
        if (line.front() == '[' && line.back() == ']') {
            // The section name is whatever lies between the brackets, even empty for "[]"; the
            // same name twice is damage.
            auto [at, added] = sections.try_emplace(std::string(line.substr(1, line.size() - 2)));
            if (!added) return std::nullopt;
            current = &at->second;
            continue;
        }
        const std::size_t equals = line.find('=');
        // A key needs a section above it and a non-empty name before its first '='; the value may
        // be empty or hold more '=': "Name=a=b" gives key Name, value "a=b".
        if (!current || equals == 0 || equals == std::string_view::npos) return std::nullopt;
        // A repeated key in one section is damage, not an override of the earlier value.
        if (!current->try_emplace(std::string(line.substr(0, equals)), line.substr(equals + 1))
                 .second)
            return std::nullopt;
    }
    return sections;
}

// A decimal number within [low, high], the whole of `text`.
template <class T> std::optional<T> Number(std::string_view text, T low, T high) {
    // from_chars takes an optional minus but no plus sign or spaces; a number too large for T
    // fails, "12px" fails because end stops short of the text, and "-1" fails for an unsigned T.
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
    if (value < low || value > high) return {};
    return value;
}

const std::string* Value(const TSections& sections, std::string_view section,
                         std::string_view key) {
    // Null when the section or the key is absent; the pointer points into `sections` and is good
    // only as long as it is.
    const auto s = sections.find(section);
    if (s == sections.end()) return nullptr;
    const auto v = s->second.find(key);
    return v == s->second.end() ? nullptr : &v->second;
}

template <class T>
bool Read(const TSections& sections, std::string_view section, std::string_view key, T low, T high,
          T& out) {
    const std::string* text = Value(sections, section, key);
    // `out` is written only when the value exists and lies in range, so a failed read leaves it as
    // it was.
    const std::optional<T> value = text ? Number<T>(*text, low, high) : std::nullopt;
    if (value) out = *value;
    return value.has_value();
}

// Letters and styles pair by position ('B' at index 0 is Bold), so the two tables must keep the
// same order.
constexpr std::string_view StyleLetters = "BIUS";
constexpr TFontStyle LetterStyles[] = {TFontStyle::Bold, TFontStyle::Italic, TFontStyle::Underline,
                                       TFontStyle::StrikeOut};

std::optional<TFontStyles> Styles(std::string_view letters) {
    TFontStyles styles;
    for (char c : letters) {
        const std::size_t at = StyleLetters.find(c);
        // An unknown letter or a repeated one is damage: "BI" gives Bold and Italic, "BB" gives
        // none. An empty string gives no styles, which is allowed.
        if (at == std::string_view::npos || styles.Has(LetterStyles[at])) return std::nullopt;
        styles.Set(LetterStyles[at], true);
    }
    return styles;
}

// A fixed colour (0x00BBGGRR) or one of the desktop's (its high bit and an index).
bool IsColor(TColor color) {
    // Read takes any 32-bit value for Color; this narrows it to 0 through 0xFFFFFF or
    // clSystemColor through clSystemColor with its low byte set.
    return color <= 0xFFFFFF || (color >= clSystemColor && color <= (clSystemColor | 0xFF));
}

bool ReadFont(const TSections& sections, TFont& font) {
    const std::string* name = Value(sections, "Font", "Name");
    // The font name must be 1 to 255 bytes, with no control byte below 0x20.
    if (!name || name->empty() || name->size() >= 256) return false;
    for (char c : *name)
        if (static_cast<unsigned char>(c) < 0x20) return false;
    font.Name = *name;
    // Height is refused at 0; negative and positive values within ±1000 both pass.
    if (!Read(sections, "Font", "Height", -1000, 1000, font.Height) || font.Height == 0)
        return false;
    const std::string* letters = Value(sections, "Font", "Style");
    const std::optional<TFontStyles> styles = letters ? Styles(*letters) : std::nullopt;
    if (!styles) return false;
    font.Style = *styles;
    return Read(sections, "Font", "Color", TColor(0), TColor(0xFFFFFFFF), font.Color) &&
           IsColor(font.Color) && Read(sections, "Font", "Charset", 0, 255, font.Charset);
}

bool ReadBands(const TSections& sections, std::vector<TBandSetting>& bands) {
    const auto s = sections.find("Bands");
    // An absent or empty Bands section is damage, so a file must name at least one band.
    if (s == sections.end() || s->second.empty()) return false;
    // The bands come out in the map's key order, sorted by name, not in the order the file lists
    // them.
    for (const auto& [name, value] : s->second) {
        const std::size_t comma = value.find(',');
        if (comma == std::string::npos) return false;
        TBandSetting band{name};
        // "2,150" gives row 2 and left 150; in "2,1,5" the left part "1,5" fails. Row lies in 0 to
        // 31, left in 0 to 32767.
        const auto row = Number<int>(std::string_view(value).substr(0, comma), 0, 31);
        const auto left = Number<int>(std::string_view(value).substr(comma + 1), 0, 32767);
        if (!row || !left) return false;
        band.Row = *row;
        band.Left = *left;
        bands.push_back(band);
    }
    return true;
}

} // namespace

// Writes every key that ParseSettingsFile requires, with CR LF line ends. Names go out as they
// are, so they read back only when a band name holds no '=' and no name holds a line break.
std::string SettingsFileBytes(const TWindowSettings& s) {
    std::string bytes;
    auto line = [&](std::string_view text) { bytes.append(text).append("\r\n"); };
    auto value = [&](std::string_view key, const std::string& text) {
        bytes.append(key).append("=").append(text).append("\r\n");
    };
    line("[Window]");
    value("Left", std::to_string(s.Left));
    value("Top", std::to_string(s.Top));
    value("ClientWidth", std::to_string(s.ClientWidth));
    value("ClientHeight", std::to_string(s.ClientHeight));
    value("Maximized", s.Maximized ? "1" : "0");
    line("[Bands]");
    for (const TBandSetting& band : s.Bands)
        value(band.Name, std::to_string(band.Row) + "," + std::to_string(band.Left));
    line("[Font]");
    value("Name", s.ViewFont.Name);
    value("Height", std::to_string(s.ViewFont.Height));
    std::string letters;
    // Letters go out in "BIUS" order whatever the set, so Bold with Underline gives "BU".
    for (std::size_t i = 0; i < StyleLetters.size(); ++i)
        if (s.ViewFont.Style.Has(LetterStyles[i])) letters += StyleLetters[i];
    value("Style", letters);
    value("Color", std::to_string(s.ViewFont.Color));
    value("Charset", std::to_string(s.ViewFont.Charset));
    return bytes;
}

std::optional<TWindowSettings> ParseSettingsFile(const std::string& bytes) {
    const std::optional<TSections> sections = Sections(bytes);
    if (!sections) return std::nullopt;
    TWindowSettings s;
    int maximized = 0;
    // The && chain stops at the first failing read. Maximized goes through an int because the file
    // holds 0 or 1.
    const bool window = Read(*sections, "Window", "Left", -32768, 32767, s.Left) &&
                        Read(*sections, "Window", "Top", -32768, 32767, s.Top) &&
                        Read(*sections, "Window", "ClientWidth", 1, 32767, s.ClientWidth) &&
                        Read(*sections, "Window", "ClientHeight", 1, 32767, s.ClientHeight) &&
                        Read(*sections, "Window", "Maximized", 0, 1, maximized);
    if (!window || !ReadBands(*sections, s.Bands) || !ReadFont(*sections, s.ViewFont))
        return std::nullopt;
    s.Maximized = maximized == 1;
    return s;
}

TSettingsFile TSettingsFile::BesideList(const TServerListStore& list) {
    return TSettingsFile(TUserStateFile::BesideList(list, "Kelvane.INI"));
}

std::optional<TWindowSettings> TSettingsFile::Load() const {
    std::string bytes;
    // Missing and Unreadable both give none, the same as damaged bytes.
    if (file_.Read(bytes) != TUserStateFile::TRead::Read) return std::nullopt;
    return ParseSettingsFile(bytes);
}

void TSettingsFile::Save(const TWindowSettings& settings) const {
    file_.Write(SettingsFileBytes(settings));
}
