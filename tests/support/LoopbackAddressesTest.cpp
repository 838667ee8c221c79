// Which test uses which loopback address, read from the tests' sources. CTest runs the tests side
// by side, each in a process of its own, and a whois server takes port 43 of its address: two
// tests on one address meet, and the second cannot bind. So every address belongs to one test:
//
// - an address written in a test's body (TEST, TEST_F, TEST_P) is that test's, and is written in
//   no other test and nowhere outside the tests' bodies;
// - an address written outside the bodies (a row of a table of cases, a fixture, a helper) is
//   written there once in all the sources, and in no test's body.
//
// A suite that CTest runs whole in one process (an add_test with --gtest_filter='Suite.*', as the
// tests in a mount namespace of their own) counts as one test: its tests never run side by side,
// and in a file that holds its tests alone, the code outside their bodies is the suite's too.
//
// The comments are not read. 127.0.0.1 and 127.0.0.2 are left out: the servers there take a port
// the system picks, and nothing listens on their port 43.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

struct TAddressUse {
    std::string address;
    std::string file;
    std::string test; // "Suite.Name", or empty outside the tests' bodies
};

// `text` with each comment's characters blanked out but for its line breaks, and for each
// character whether it lies inside a string or character literal.
struct TCode {
    std::string text;
    std::vector<bool> literal;
};

bool IdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// A raw string R"delim( ... )delim": the position after it, or npos when `at` starts none. `at`
// is the position of its R.
std::size_t RawStringEnd(const std::string& s, std::size_t at) {
    if (at + 1 >= s.size() || s[at] != 'R' || s[at + 1] != '"') return std::string::npos;
    std::size_t prefix = at; // u8R, uR, UR, LR or R, not the end of another name
    while (prefix > 0 && IdentifierChar(s[prefix - 1]))
        --prefix;
    const std::string before = s.substr(prefix, at - prefix);
    if (!before.empty() && before != "u8" && before != "u" && before != "U" && before != "L")
        return std::string::npos;
    const std::size_t open = s.find('(', at + 2);
    if (open == std::string::npos) return std::string::npos;
    const std::string close = ")" + s.substr(at + 2, open - at - 2) + "\"";
    const std::size_t end = s.find(close, open);
    return end == std::string::npos ? s.size() : end + close.size();
}

TCode WithoutComments(const std::string& s) {
    TCode code{s, std::vector<bool>(s.size(), false)};
    auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to && i < s.size(); ++i)
            if (s[i] != '\n') code.text[i] = ' ';
    };
    auto mark = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to && i < s.size(); ++i)
            code.literal[i] = true;
    };
    for (std::size_t i = 0; i < s.size();) {
        if (s.compare(i, 2, "//") == 0) {
            const std::size_t end = std::min(s.find('\n', i), s.size());
            blank(i, end);
            i = end;
        } else if (s.compare(i, 2, "/*") == 0) {
            const std::size_t close = s.find("*/", i + 2);
            const std::size_t end = close == std::string::npos ? s.size() : close + 2;
            blank(i, end);
            i = end;
        } else if (const std::size_t raw = RawStringEnd(s, i); raw != std::string::npos) {
            mark(i, raw);
            i = raw;
        } else if (s[i] == '"' ||
                   (s[i] == '\'' &&
                    !(i > 0 && std::isxdigit(static_cast<unsigned char>(s[i - 1]))))) {
            // A quote after a digit separates the digits of a number (1'000).
            std::size_t end = i + 1;
            while (end < s.size() && s[end] != s[i] && s[end] != '\n')
                end += s[end] == '\\' ? 2 : 1;
            end = std::min(end + 1, s.size());
            mark(i, end);
            i = end;
        } else {
            ++i;
        }
    }
    return code;
}

struct TBody {
    std::size_t from, to; // from the macro to the closing brace
    std::string test;
};

std::vector<TBody> TestBodies(const TCode& code) {
    static const std::regex macro(
        R"((^|\n)[ \t]*(TEST|TEST_F|TEST_P)[ \t]*\([ \t\n]*(\w+)[ \t\n]*,[ \t\n]*(\w+)[ \t\n]*\))");
    std::vector<TBody> bodies;
    for (auto m = std::sregex_iterator(code.text.begin(), code.text.end(), macro);
         m != std::sregex_iterator(); ++m) {
        const std::size_t from = static_cast<std::size_t>(m->position(2));
        if (!bodies.empty() && from < bodies.back().to) continue;
        int depth = 0;
        std::size_t at = static_cast<std::size_t>(m->position(0) + m->length(0));
        for (; at < code.text.size(); ++at) {
            if (code.literal[at]) continue;
            if (code.text[at] == '{') ++depth;
            if (code.text[at] == '}' && --depth == 0) break;
        }
        bodies.push_back({from, at, m->str(3) + "." + m->str(4)});
    }
    return bodies;
}

// The suites that a CMakeLists.txt runs whole in one process: --gtest_filter='Suite.*'.
std::set<std::string> OneProcessSuites(const std::string& cmakeLists) {
    static const std::regex filter(R"(--gtest_filter='?(\w+)\.\*'?(?![\w.:*]))");
    std::set<std::string> suites;
    for (auto m = std::sregex_iterator(cmakeLists.begin(), cmakeLists.end(), filter);
         m != std::sregex_iterator(); ++m)
        suites.insert(m->str(1));
    return suites;
}

// Every IPv4 loopback address written in `text` (a file's contents) outside its comments, but
// the two left out, with the test whose body holds it: "Suite.*" for a suite in `oneProcess`.
std::vector<TAddressUse> AddressUses(const std::string& file, const std::string& text,
                                     const std::set<std::string>& oneProcess = {}) {
    static const std::regex address(
        R"((^|[^0-9.])(127\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3})(?![0-9]|\.[0-9]))");
    const TCode code = WithoutComments(text);
    std::vector<TBody> bodies = TestBodies(code);
    std::set<std::string> units;
    for (TBody& body : bodies) {
        const std::string suite = body.test.substr(0, body.test.find('.'));
        if (oneProcess.count(suite)) body.test = suite + ".*";
        units.insert(body.test);
    }
    // A file of one such suite alone: what lies outside the bodies is the suite's.
    const std::string outside =
        units.size() == 1 && units.begin()->back() == '*' ? *units.begin() : "";
    std::vector<TAddressUse> uses;
    for (auto m = std::sregex_iterator(code.text.begin(), code.text.end(), address);
         m != std::sregex_iterator(); ++m) {
        const std::string found = m->str(2);
        if (found == "127.0.0.1" || found == "127.0.0.2") continue;
        const std::size_t at = static_cast<std::size_t>(m->position(2));
        std::string test = outside;
        for (const TBody& body : bodies)
            if (at >= body.from && at <= body.to) test = body.test;
        uses.push_back({found, file, test});
    }
    return uses;
}

// One line for each address whose uses break the rules above: the address, then where it is
// written ("file" alone for a place outside the tests' bodies).
std::vector<std::string> SharedAddresses(const std::vector<TAddressUse>& uses) {
    std::vector<std::string> shared;
    std::vector<std::string> seen;
    for (const TAddressUse& use : uses) {
        if (std::find(seen.begin(), seen.end(), use.address) != seen.end()) continue;
        seen.push_back(use.address);
        std::vector<std::string> places; // "file test", one for each body, one for each use outside
        for (const TAddressUse& other : uses) {
            if (other.address != use.address) continue;
            const std::string place = other.file + (other.test.empty() ? "" : " " + other.test);
            if (other.test.empty() ||
                std::find(places.begin(), places.end(), place) == places.end())
                places.push_back(place);
        }
        if (places.size() < 2) continue;
        std::string line = use.address + ":";
        for (const std::string& place : places)
            line += " [" + place + "]";
        shared.push_back(line);
    }
    return shared;
}

// Small sources and the shared addresses the check finds in them.
TEST(LoopbackAddresses, FindsWhatIsSharedAndOnlyThat) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files; // name, text
        std::vector<std::string> shared;
    } cases[] = {
        {"a suite run in one process",
         {{"a.cpp", "const char* k = \"127.255.0.5\";\nTEST_F(P, One) { S(\"127.255.0.5\"); }\n"
                    "TEST_F(P, Two) { S(\"127.255.0.5\"); }\n"},
          {"b.cpp",
           "TEST_F(Q, One) { S(\"127.255.0.6\"); }\nTEST_F(Q, Two) { S(\"127.255.0.6\"); }\n"}},
         {"127.255.0.6: [b.cpp Q.One] [b.cpp Q.Two]"}},
        {"a suite run in one process and another test",
         {{"a.cpp", "TEST_F(P, One) { S(\"127.255.0.5\"); }\n"},
          {"b.cpp", "TEST(B, One) { S(\"127.255.0.5\"); }\n"}},
         {"127.255.0.5: [a.cpp P.*] [b.cpp B.One]"}},
        {"outside the bodies of a file with another suite",
         {{"a.cpp", "const char* k = \"127.255.0.5\";\nTEST_F(P, One) { S(\"127.255.0.5\"); }\n"
                    "TEST(B, One) {}\n"}},
         {"127.255.0.5: [a.cpp] [a.cpp P.*]"}},
        {"two tests of one file",
         {{"a.cpp",
           "TEST(A, One) { S(\"127.255.0.5\"); }\nTEST(A, Two) { S(\"127.255.0.5\"); }\n"}},
         {"127.255.0.5: [a.cpp A.One] [a.cpp A.Two]"}},
        {"two files",
         {{"a.cpp", "TEST_F(A, One) {\n  S(\"127.255.0.5\");\n}\n"},
          {"b.cpp", "TEST_P(B, One) { S(\"127.255.0.5\"); }\n"}},
         {"127.255.0.5: [a.cpp A.One] [b.cpp B.One]"}},
        {"one test, many times",
         {{"a.cpp", "TEST(A, One) {\n S(\"127.255.0.5\");\n T(\"127.255.0.5\");\n}\n"}},
         {}},
        {"table row and a body",
         {{"a.cpp",
           "const Case k[] = {{\"127.255.0.5\"}};\nTEST(A, One) { S(\"127.255.0.5\"); }\n"}},
         {"127.255.0.5: [a.cpp] [a.cpp A.One]"}},
        {"two table rows",
         {{"a.cpp", "const Case k[] = {{\"127.255.0.5\"}, {\"127.255.0.5\"}};\n"}},
         {"127.255.0.5: [a.cpp] [a.cpp]"}},
        {"after a body is outside it",
         {{"a.cpp",
           "TEST(A, One) { if (x) { S(\"127.255.0.5\"); } }\nvoid F() { S(\"127.255.0.5\"); }\n"}},
         {"127.255.0.5: [a.cpp A.One] [a.cpp]"}},
        {"braces in literals do not end a body",
         {{"a.cpp", "TEST(A, One) { S(\"}\"); C('}'); R(R\"x(})x\"); S(\"127.255.0.5\"); }\n"
                    "TEST(A, Two) { S(\"127.255.0.5\"); }\n"}},
         {"127.255.0.5: [a.cpp A.One] [a.cpp A.Two]"}},
        {"comments are not read",
         {{"a.cpp", "// 127.255.0.5\nTEST(A, One) { S(\"127.255.0.5\"); /* 127.255.0.5 */ }\n"
                    "TEST(A, Two) { int n = 1'000; } // 127.255.0.5\n"}},
         {}},
        {"a // in a string is no comment",
         {{"a.cpp",
           "TEST(A, One) { S(\"http://127.255.0.5/\"); }\nTEST(A, Two) { S(\"127.255.0.5\"); }\n"}},
         {"127.255.0.5: [a.cpp A.One] [a.cpp A.Two]"}},
        {"longer numbers are no loopback address",
         {{"a.cpp",
           "TEST(A, One) { S(\"127.255.0.50\"); S(\"1127.255.0.5\"); S(\"127.255.0.5.1\"); }\n"
           "TEST(A, Two) { S(\"127.255.0.5\"); }\n"}},
         {}},
        {"IPv4 written as IPv6",
         {{"a.cpp",
           "TEST(A, One) { S(\"::ffff:127.255.0.5\"); }\nTEST(A, Two) { S(\"127.255.0.5\"); }\n"}},
         {"127.255.0.5: [a.cpp A.One] [a.cpp A.Two]"}},
        {"the two left out",
         {{"a.cpp", "TEST(A, One) { S(\"127.0.0.1\"); S(\"127.0.0.2\"); }\n"
                    "TEST(A, Two) { S(\"127.0.0.1\"); S(\"127.0.0.2\"); }\n"}},
         {}},
    };
    for (const auto& c : cases) {
        const std::set<std::string> oneProcess =
            OneProcessSuites("add_test(NAME P.InOne COMMAND sh -c \"exec \\\"$0\\\" "
                             "--gtest_filter='P.*'\" $<TARGET_FILE:t>)\n"
                             "gtest_discover_tests(t TEST_FILTER \"-P.*:Q.*\")\n");
        std::vector<TAddressUse> uses;
        for (const auto& [file, text] : c.files) {
            const std::vector<TAddressUse> more = AddressUses(file, text, oneProcess);
            uses.insert(uses.end(), more.begin(), more.end());
        }
        EXPECT_EQ(SharedAddresses(uses), c.shared) << c.name;
    }
}

std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every C++ source of the tests, today's and those added later.
TEST(LoopbackAddresses, EachBelongsToOneTest) {
    using std::filesystem::recursive_directory_iterator;
    std::set<std::string> oneProcess;
    for (const auto& entry : recursive_directory_iterator(KELVANE_TESTS_DIR))
        if (entry.path().filename() == "CMakeLists.txt")
            oneProcess.merge(OneProcessSuites(Contents(entry.path())));
    EXPECT_TRUE(oneProcess.count("PrivateHosts"));

    std::vector<TAddressUse> uses;
    int files = 0;
    for (const auto& entry : recursive_directory_iterator(KELVANE_TESTS_DIR)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string name =
            std::filesystem::relative(entry.path(), KELVANE_TESTS_DIR).generic_string();
        const std::vector<TAddressUse> more = AddressUses(name, Contents(entry.path()), oneProcess);
        uses.insert(uses.end(), more.begin(), more.end());
        ++files;
    }
    EXPECT_GT(files, 50);
    EXPECT_GT(uses.size(), 50u); // the window tests' servers were found
    for (const std::string& line : SharedAddresses(uses))
        ADD_FAILURE() << "more than one test uses " << line;
}

} // namespace
