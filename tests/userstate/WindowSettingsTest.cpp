// The window's settings file "Kelvane.INI": its bytes, a round trip, and damaged or missing files,
// which give no settings (the window then starts as at first).

#include "WindowSettings.h"

#include "ServerListStore.h"
#include "TempDir.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

// The sample covers a negative Left, a maximised window, bands on two rows and a font with two
// styles; the face name is kept as raw bytes.
TWindowSettings Sample() {
    TWindowSettings s;
    s.Left = -8;
    s.Top = 40;
    s.ClientWidth = 800;
    s.ClientHeight = 600;
    s.Maximized = true;
    s.Bands = {{"InputData", 0, 11}, {"ToolBar1", 1, 224}};
    s.ViewFont = {"\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e",
                  -16,
                  {TFontStyle::Bold, TFontStyle::StrikeOut},
                  0x0000FF,
                  128};
    return s;
}

// The expected file uses CRLF lines, with the sections in the order Window, Bands, Font. Maximized
// is written as 0 or 1, the style as one letter per style, and the colour in decimal (0x0000FF is
// 255).
const std::string kSampleBytes = "[Window]\r\n"
                                 "Left=-8\r\nTop=40\r\nClientWidth=800\r\nClientHeight=600\r\n"
                                 "Maximized=1\r\n"
                                 "[Bands]\r\n"
                                 "InputData=0,11\r\nToolBar1=1,224\r\n"
                                 "[Font]\r\n"
                                 "Name=\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e\r\n"
                                 "Height=-16\r\nStyle=BS\r\nColor=255\r\nCharset=128\r\n";

TEST(WindowSettings, BytesAndRoundTrip) {
    EXPECT_EQ(SettingsFileBytes(Sample()), kSampleBytes);
    EXPECT_EQ(ParseSettingsFile(kSampleBytes), Sample());

    // Maximized false, no styles and clWindowText are checked by a round trip only, with no fixed
    // bytes to compare against.
    TWindowSettings plain = Sample();
    plain.Maximized = false;
    plain.ViewFont.Style = {};
    plain.ViewFont.Color = clWindowText;
    EXPECT_EQ(ParseSettingsFile(SettingsFileBytes(plain)), plain);
}

// What a user editing the file by hand may do: other line ends, blank lines, keys in another
// order, keys of other names.
TEST(WindowSettings, ReadsAHandEditedFile) {
    // LF line ends, a blank line, sections and keys in reverse order, swapped style letters and an
    // unknown key, Remark, must all still read as the sample's settings.
    const std::string edited = "[Font]\nCharset=128\nColor=255\nStyle=SB\n"
                               "Name=\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e\n"
                               "Height=-16\n\n[Window]\nMaximized=1\nClientHeight=600\n"
                               "ClientWidth=800\nTop=40\nLeft=-8\nRemark=mine\n"
                               "[Bands]\nToolBar1=1,224\nInputData=0,11\n";
    // The file lists ToolBar1 first, yet InputData is expected first, so the parsed order is not
    // the file's line order here.
    TWindowSettings want = Sample();
    want.Bands = {{"InputData", 0, 11}, {"ToolBar1", 1, 224}};
    EXPECT_EQ(ParseSettingsFile(edited), want);
}

// Any single fault rejects the whole file. This covers a value that is missing, only partly a
// number, out of range or repeated, a duplicate section, a stray line, no bands, an incomplete
// band, or a font field the window cannot use.
TEST(WindowSettings, DamagedFilesGiveNoSettings) {
    auto replaced = [](const std::string& from, const std::string& to) {
        std::string bytes = kSampleBytes;
        const std::size_t at = bytes.find(from);
        // This guards the cases themselves: a from-text missing from the sample would leave the
        // bytes unchanged, and that case would test nothing.
        EXPECT_NE(at, std::string::npos) << from;
        return bytes.replace(at, from.size(), to);
    };
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"binary", "\x89PNG\r\n\x1a\n\0\0"s},
        {"a zero byte", replaced("Top=40", "Top=4\0"s)},
        {"a value missing", replaced("Top=40\r\n", "")},
        {"not a number", replaced("Top=40", "Top=forty")},
        {"a number and more", replaced("Top=40", "Top=40px")},
        {"a place out of range", replaced("Left=-8", "Left=99999999999")},
        {"a zero width", replaced("ClientWidth=800", "ClientWidth=0")},
        {"maximised neither 0 nor 1", replaced("Maximized=1", "Maximized=2")},
        {"a key twice", replaced("Top=40", "Top=40\r\nTop=41")},
        {"a section twice", kSampleBytes + "[Window]\r\n"},
        {"a line of neither", replaced("[Bands]", "Bands")},
        {"a key before any section", "Left=1\r\n" + kSampleBytes},
        {"no bands", replaced("InputData=0,11\r\nToolBar1=1,224\r\n", "")},
        {"a band without its left", replaced("InputData=0,11", "InputData=0")},
        {"a band's row out of range", replaced("InputData=0,11", "InputData=99,11")},
        {"an empty face",
         replaced("Name=\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e", "Name=")},
        {"a zero font height", replaced("Height=-16", "Height=0")},
        {"a style letter twice", replaced("Style=BS", "Style=BB")},
        {"an unknown style", replaced("Style=BS", "Style=X")},
        {"no colour", replaced("Color=255", "Color=0x80000100")},
        {"a colour out of range", replaced("Color=255", "Color=16777216")},
        {"a character set out of range", replaced("Charset=128", "Charset=256")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseSettingsFile(c.bytes), std::nullopt) << c.name;
}

// BesideList names Kelvane.INI in the list file's folder. A missing file loads as nullopt, and a
// saved one gives back its exact bytes and settings.
TEST(WindowSettings, FileRoundTripMissingAndDamaged) {
    TempDir dir;
    const TSettingsFile file = TSettingsFile::BesideList(TServerListStore(dir / "Kelvane.LST"));
    EXPECT_EQ(file.Path(), dir / "Kelvane.INI");
    EXPECT_EQ(file.Load(), std::nullopt);
    file.Save(Sample());
    EXPECT_EQ(ReadBytes(dir / "Kelvane.INI"), kSampleBytes);
    EXPECT_EQ(file.Load(), Sample());
    // The first 40 bytes end at "ClientWidth=8", in the middle of a value, with no line end and no
    // Bands or Font section, so the load fails.
    WriteBytes(dir / "Kelvane.INI", kSampleBytes.substr(0, 40));
    EXPECT_EQ(file.Load(), std::nullopt);
}

} // namespace
