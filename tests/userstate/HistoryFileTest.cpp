// The history's file "Kelvane.HST": its bytes, a round trip, and damaged or unreadable files, which
// give an empty history and are never written over by it.

#include "HistoryFile.h"

#include "DiskFaults.h"
#include "OtherProcess.h"
#include "ServerListStore.h"
#include "TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

using Entries = std::vector<std::string>;

// Each case is checked both ways: HistoryFileBytes writes the signature line and then one
// CRLF-ended line per entry in the list's order, and ParseHistoryFile must give back the same
// list. So blanks, non-ASCII bytes and a zero byte pass through unchanged, and an empty history is
// the signature line alone.
TEST(HistoryFile, BytesAndRoundTrip) {
    const struct {
        const char* name;
        Entries entries;
        std::string bytes;
    } cases[] = {
        {"empty", {}, "Kelvane.HST 1\r\n"},
        {"newest first", {"b.jp", "a.jp"}, "Kelvane.HST 1\r\nb.jp\r\na.jp\r\n"},
        {"UTF-8, blanks and a zero byte as they are",
         {"한국.kr", " x ", "a\0b"s},
         "Kelvane.HST 1\r\n\xed\x95\x9c\xea\xb5\xad.kr\r\n x \r\na\0b\r\n"s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HistoryFileBytes(c.entries), c.bytes) << c.name;
        EXPECT_EQ(ParseHistoryFile(c.bytes), c.entries) << c.name;
    }
}

// A damaged file parses to nullopt rather than to an empty list, which is how it is told apart
// from the empty history above. Every line must end in CRLF, the last one included, and no entry
// may be empty or 4096 bytes long.
TEST(HistoryFile, DamagedBytesGiveNoEntries) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"no signature", "a.jp\r\n"},
        {"another version", "Kelvane.HST 2\r\na.jp\r\n"},
        {"LF alone", "Kelvane.HST 1\na.jp\n"},
        {"CR alone", "Kelvane.HST 1\r\na\rb\r\n"},
        {"last line cut short", "Kelvane.HST 1\r\na.jp"},
        {"an empty query", "Kelvane.HST 1\r\n\r\n"},
        {"a query of 4096 bytes", "Kelvane.HST 1\r\n" + std::string(4096, 'x') + "\r\n"},
        {"the list file", "whois.jprs.jp\r\nwhois.nic.ad.jp\r\n"},
        {"binary", "\x89PNG\r\n\x1a\n\0\0"s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseHistoryFile(c.bytes), std::nullopt) << c.name;

    // 501 well-formed entries are rejected as a whole, so a file holds at most 500, the same limit
    // TQueryHistory keeps.
    std::string many = "Kelvane.HST 1\r\n";
    for (int i = 0; i < 501; ++i)
        many += "q" + std::to_string(i) + "\r\n";
    EXPECT_EQ(ParseHistoryFile(many), std::nullopt) << "501 queries";
}

// The history file of a program whose list file lies in a folder of the test's own.
class HistoryFileStore : public testing::Test {
  protected:
    TempDir dir;
    std::string path = dir / "Kelvane.HST";
    THistoryFile file = THistoryFile::BesideList(TServerListStore(dir / "Kelvane.LST"));
};

TEST_F(HistoryFileStore, LivesBesideTheListFile) {
    EXPECT_EQ(file.Path(), path);
    EXPECT_EQ(THistoryFile::BesideList(TServerListStore("/x/cfg/Kelvane/Kelvane.LST", true)).Path(),
              "/x/cfg/Kelvane/Kelvane.HST");
}

TEST_F(HistoryFileStore, MissingFileGivesAnEmptyHistoryAndTheFirstSaveMakesIt) {
    EXPECT_TRUE(file.Load().empty());
    // Saves tells whether Save will write; a missing file counts as writable.
    EXPECT_TRUE(file.Saves());
    EXPECT_FALSE(std::filesystem::exists(path)); // loading writes nothing
    EXPECT_TRUE(file.Save({"a.jp"}));
    EXPECT_EQ(ReadBytes(path), "Kelvane.HST 1\r\na.jp\r\n");
    EXPECT_EQ(file.Load(), Entries{"a.jp"});
}

TEST_F(HistoryFileStore, TheConfigurationFolderIsMadeAtTheFirstSave) {
    THistoryFile inConfig =
        THistoryFile::BesideList(TServerListStore(dir / "cfg/Kelvane/Kelvane.LST", true));
    EXPECT_TRUE(inConfig.Load().empty());
    EXPECT_TRUE(inConfig.Save({"a.jp"}));
    EXPECT_EQ(ReadBytes(dir / "cfg/Kelvane/Kelvane.HST"), "Kelvane.HST 1\r\na.jp\r\n");
}

// A Load that fails to parse leaves Saves false, so Save returns false and the damaged bytes stay.
// SaveCleared writes the bare signature line and makes saving possible again.
TEST_F(HistoryFileStore, DamagedFileIsKeptUntilTheUserClearsTheHistory) {
    const std::string damaged = "Kelvane.HST 1\na.jp\n";
    WriteBytes(path, damaged);
    EXPECT_TRUE(file.Load().empty());
    EXPECT_FALSE(file.Saves());
    EXPECT_FALSE(file.Save({"b.jp"}));
    EXPECT_EQ(ReadBytes(path), damaged);
    file.SaveCleared();
    EXPECT_EQ(ReadBytes(path), "Kelvane.HST 1\r\n");
    EXPECT_TRUE(file.Save({"b.jp"}));
    EXPECT_EQ(file.Load(), Entries{"b.jp"});
}

TEST_F(HistoryFileStore, UnreadableFileIsNeverWrittenOver) {
    const std::string held = HistoryFileBytes({"a.jp"});
    WriteBytes(path, held);
    {
        LockHolder other(path, false);
        ASSERT_TRUE(other.Locked());
        EXPECT_TRUE(file.Load().empty());
        EXPECT_FALSE(file.Saves());
    }
    // The lock is gone, but Saves still reflects the last failed Load, so Save still refuses; only
    // the next Load reads the file and allows saving.
    EXPECT_FALSE(file.Save({"b.jp"}));
    EXPECT_EQ(ReadBytes(path), held);
    EXPECT_EQ(file.Load(), Entries{"a.jp"}); // read again once it is free
    EXPECT_TRUE(file.Saves());

    std::filesystem::remove(path);
    // A folder in the file's place is handled like a locked file: an empty history, no saving, and
    // the folder stays.
    std::filesystem::create_directory(path); // a folder in the file's place
    EXPECT_TRUE(file.Load().empty());
    EXPECT_FALSE(file.Saves());
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(HistoryFileStore, FailedSaveLeavesTheFileWhole) {
    WriteBytes(path, HistoryFileBytes({"a.jp"}));
    ASSERT_EQ(file.Load(), Entries{"a.jp"});
    {
        // Ten bytes is less than the 27 the new file needs (15 for the signature line, 6 per
        // entry), so the write fails, and Save throws here instead of returning false as it does
        // when it refuses.
        FileSizeLimit limit(10);
        EXPECT_ANY_THROW(file.Save({"b.jp", "a.jp"}));
    }
    EXPECT_EQ(ReadBytes(path), HistoryFileBytes({"a.jp"}));
    EXPECT_EQ(dir.EntryCount(), 1u); // no temporary file left behind
}

} // namespace
