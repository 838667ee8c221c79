#include "LookupData.h"

#include "TempDir.h"

#include <gtest/gtest.h>

using namespace lookup;

namespace {

// A folder with two of the five files: the others give empty tables, and nothing fails.
TEST(LookupData, MissingFilesGiveEmptyTables) {
    TempDir dir;
    WriteBytes(dir / TldWhoisFile, "example\twhois.nic.example\thttps://nic.example/\n");
    WriteBytes(dir / WhoisEncodingFile, "whois.nic.example\tISO-8859-1\n");
    const TLookupData data = LoadLookupData(dir.Path());
    ASSERT_NE(data.tlds.Find("example"), nullptr);
    EXPECT_EQ(data.tlds.Find("example")->whois, "whois.nic.example");
    EXPECT_EQ(data.encodings.For("whois.nic.example"), TAnswerEncoding::Iso8859_1);
    EXPECT_EQ(data.rdapExtra.Size(), 0u);
    EXPECT_EQ(data.numbers.Size(), 0u);
    EXPECT_EQ(data.wording.Size(), 0u);
    EXPECT_EQ(data.wording.QueryLine("whois.arin.net", TQueryKind::Address, "192.0.2.1"),
              "192.0.2.1");
}

TEST(LookupData, NoFolderGivesEmptyTables) {
    TempDir dir;
    for (const std::string& folder : {dir / "missing", std::string(), dir / TldWhoisFile}) {
        const TLookupData data = LoadLookupData(folder);
        EXPECT_EQ(data.tlds.Size() + data.rdapExtra.Size() + data.numbers.Size() +
                      data.wording.Size() + data.encodings.Size(),
                  0u)
            << folder;
    }
}

// A file that is a folder, and a file of binary junk, read as empty or skipped lines.
TEST(LookupData, UnreadableFilesGiveEmptyTables) {
    TempDir dir;
    std::filesystem::create_directory(dir / TldWhoisFile);
    WriteBytes(dir / NumberWhoisFile, std::string("\0\xff\n\x01\x02\t\x03\n", 8));
    const TLookupData data = LoadLookupData(dir.Path());
    EXPECT_EQ(data.tlds.Size(), 0u);
    EXPECT_EQ(data.numbers.Size(), 0u);
}

} // namespace
