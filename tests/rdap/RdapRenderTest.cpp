/*
 * Tests RenderRdapAnswer, which turns an RDAP answer into lines tagged with a TLineKind. The
 * answer carries a status, reason phrase, Retry-After value, body and a JSON-view flag. Rendered
 * objects are compared as text, while errors and odd bodies are compared by kind and text. A
 * streaming form that takes a parsed body, a callback and a slice size must hand over exactly the
 * lines of the all-at-once form. Hostile bodies are checked to stay within MaxAnswerLines and
 * MaxAnswerBytes, with a single CutNote line at the end.
 */
#include "RdapRender.h"

#include "TempDir.h"

#include <gtest/gtest.h>

using namespace rdap;

namespace {

using Lines = std::vector<std::string>;

// Flattens lines to their text and fails the test for any line not of kind Text, so every case
// compared through it also checks that no note or received line was made.
Lines TextLines(const std::vector<TRdapLine>& lines) {
    Lines out;
    for (const TRdapLine& line : lines) {
        // The line's text is printed with the failure so the stray line can be found.
        EXPECT_EQ(line.kind, TLineKind::Text) << line.text;
        out.push_back(line.text);
    }
    return out;
}

// Splits a file at each '\n', leaving the newline out; text after the last '\n' is dropped. For
// example, "a\nb\n" gives {"a","b"} but "a\nb" gives only {"a"}, so a fixture must end with a
// newline.
Lines FileLines(const std::string& path) {
    Lines lines;
    std::string text = ReadBytes(path);
    // Each pass erases the line it took together with its newline, so the next search again starts
    // at the front of what is left.
    for (std::size_t lf; (lf = text.find('\n')) != std::string::npos; text.erase(0, lf + 1))
        lines.push_back(text.substr(0, lf));
    return lines;
}

// A namespace-scope constant, built from the macro during static initialisation, before any test
// runs.
const std::string Fixtures = KELVANE_RDAP_FIXTURES;

// The whole fixture rendering must match the expected text file line for line, and every line must
// be of kind Text.
TEST(RdapRender, DomainWithEntitiesNameServersEventsAndNotices) {
    TRdapAnswer answer;
    answer.body = ReadBytes(Fixtures + "/domain.json");
    // Stops when the fixture read yields nothing, rather than comparing an empty body's rendering
    // with the expected file.
    ASSERT_FALSE(answer.body.empty());
    EXPECT_EQ(TextLines(RenderRdapAnswer(answer)), FileLines(Fixtures + "/domain.txt"));
}

// Each object class, from JSON to lines.
TEST(RdapRender, ObjectsAsLines) {
    // The rows show several rendering rules. Nested objects indent by two spaces. A continued
    // value lines up under its first line, as the eleven spaces under "  Address: " do. Control
    // characters other than tab become U+FFFD. Blank description lines and empty status strings
    // give no line. A server's label is capitalised and cut to 40 characters plus an ellipsis.
    // Members of the wrong type are skipped without a line.
    const struct {
        const char* name;
        const char* json;
        Lines want;
    } cases[] = {
        {"ip network",
         R"({"objectClassName":"ip network","handle":"133.0.0.0 - 133.255.255.255",
             "startAddress":"133.0.0.0","endAddress":"133.255.255.255","ipVersion":"v4",
             "name":"JPNIC-NET-JP","type":"ALLOCATED PORTABLE","country":"JP",
             "parentHandle":"0.0.0.0 - 255.255.255.255",
             "cidr0_cidrs":[{"v4prefix":"133.0.0.0","length":8}],"status":["active"],
             "remarks":[{"title":"description","description":["Japan Network Information Center"]}],
             "entities":[{"objectClassName":"entity","handle":"JNIC1-AP",
                 "roles":["administrative","technical"],
                 "vcardArray":["vcard",[["version",{},"text","4.0"],
                     ["fn",{},"text","Japan Network Information Center"],
                     ["adr",{"label":"Uchikanda OS Bldg 4F\nChiyoda-ku, Tokyo 101-0047, Japan"},
                      "text",["","","","","","",""]],
                     ["email",{},"text","hostmaster@nic.ad.jp"]]]}],
             "port43":"whois.apnic.net"})",
         {"Handle: 133.0.0.0 - 133.255.255.255", "Address Range: 133.0.0.0 - 133.255.255.255",
          "CIDR: 133.0.0.0/8", "IP Version: v4", "Name: JPNIC-NET-JP", "Type: ALLOCATED PORTABLE",
          "Country: JP", "Parent Handle: 0.0.0.0 - 255.255.255.255", "Status: active",
          "Entity: JNIC1-AP (administrative, technical)",
          "  Name: Japan Network Information Center", "  Address: Uchikanda OS Bldg 4F",
          "           Chiyoda-ku, Tokyo 101-0047, Japan", "  Email: hostmaster@nic.ad.jp",
          "Remark: description", "  Japan Network Information Center",
          "Whois Server: whois.apnic.net"}},
        {"autnum",
         R"({"objectClassName":"autnum","handle":"AS2515","startAutnum":2515,"endAutnum":2515,
             "name":"JPNIC-2Byte-Block","type":"DIRECT ALLOCATION","country":"JP",
             "events":[{"eventAction":"last changed","eventDate":"2020-02-26T01:39:48Z"}]})",
         {"Handle: AS2515", "AS Numbers: 2515", "Name: JPNIC-2Byte-Block",
          "Type: DIRECT ALLOCATION", "Country: JP", "Last changed: 2020-02-26T01:39:48Z"}},
        {"autnum range",
         R"({"objectClassName":"autnum","startAutnum":64496,"endAutnum":64511})",
         {"AS Numbers: 64496 - 64511"}},
        {"entity",
         R"({"objectClassName":"entity","handle":"IRT-JPNIC-JP","roles":["abuse"],
             "vcardArray":["vcard",[["version",{},"text","4.0"],["fn",{},"text","IRT-JPNIC-JP"],
                 ["kind",{},"text","group"],["email",{},"text","hostmaster@nic.ad.jp"],
                 ["email",{"pref":"1"},"text","abuse@nic.ad.jp"],
                 ["url",{},"uri","https://www.nic.ad.jp/"]]],
             "networks":[{"handle":"NET-1","startAddress":"192.0.2.0","endAddress":"192.0.2.255"}],
             "autnums":[{"handle":"AS64496","startAutnum":64496,"endAutnum":64496}],
             "events":[{"eventAction":"registration","eventDate":"2010-01-01T00:00:00Z"}],
             "notices":[{"title":"Source","description":["Objects came from source","JPNIC"]}]})",
         {"Entity: IRT-JPNIC-JP (abuse)", "  Name: IRT-JPNIC-JP", "  Email: hostmaster@nic.ad.jp",
          "  Email: abuse@nic.ad.jp", "  URL: https://www.nic.ad.jp/",
          "  Registration: 2010-01-01T00:00:00Z", "  Network: NET-1 (192.0.2.0 - 192.0.2.255)",
          "  Autnum: AS64496 (64496)", "", "Notice: Source", "  Objects came from source",
          "  JPNIC"}},
        {"an entity's networks, each named by what it has",
         R"({"objectClassName":"entity","networks":[{"handle":"NET-2"},
             {"startAddress":"192.0.2.0","endAddress":"192.0.2.0"},{},
             {"handle":"NET-3","startAddress":"198.51.100.0"},
             {"handle":"NET-4","startAddress":"198.51.100.0","endAddress":"198.51.100.255\u0007"}]})",
         {"Entity:", "  Network: NET-2", "  Network: 192.0.2.0", "  Network: NET-3 (198.51.100.0)",
          "  Network: NET-4 (198.51.100.0 - 198.51.100.255\xEF\xBF\xBD)"}},
        {"name server",
         R"({"objectClassName":"nameserver","ldhName":"ns1.xn--wgv71a119e.jp",
             "unicodeName":"ns1.日本語.jp",
             "ipAddresses":{"v6":["2001:db8::53"],"v4":["192.0.2.53"]}})",
         {"Name Server: ns1.xn--wgv71a119e.jp", "Unicode Name: ns1.日本語.jp",
          "IP Address: 192.0.2.53", "IP Address: 2001:db8::53"}},
        {"reverse-DNS domain with the network that holds it",
         R"({"objectClassName":"domain","ldhName":"0.0.10.in-addr.arpa","network":{
             "objectClassName":"ip network","handle":"NET-10-0-0-0-1","startAddress":"10.0.0.0",
             "endAddress":"10.255.255.255","name":"PRIVATE-ADDRESS-ABLK-RFC1918-IANA-RESERVED",
             "type":"IANA Special Use","parentHandle":""}})",
         {"Domain Name: 0.0.10.in-addr.arpa", "Network: NET-10-0-0-0-1 (10.0.0.0 - 10.255.255.255)",
          "  Name: PRIVATE-ADDRESS-ABLK-RFC1918-IANA-RESERVED", "  Type: IANA Special Use"}},
        {"a label the server named is cut: it stands on every line of its value",
         R"({"objectClassName":"domain","events":[{"eventAction":"registration of the name, )"
         R"(as the registry tells it","eventDate":"2020-01-01\n2021-01-01"}]})",
         {"Registration of the name, as the registr\u2026: 2020-01-01",
          "Registration of the name, as the registr\u2026: 2021-01-01"}},
        {"search results",
         R"({"rdapConformance":["rdap_level_0"],"domainSearchResults":[
             {"objectClassName":"domain","ldhName":"A.COM"},
             {"objectClassName":"domain","ldhName":"B.COM","unicodeName":"B.COM"}]})",
         {"Domain Name: A.COM", "", "Domain Name: B.COM"}},
        {"help",
         R"({"rdapConformance":["rdap_level_0"],"notices":[{"title":"Help",
             "description":["Ask."],"links":[{"href":"https://rdap.example/help","rel":"help"}]}]})",
         {"Notice: Help", "  Ask.", "  Link: https://rdap.example/help (help)"}},
        {"control characters and line breaks inside values",
         R"({"objectClassName":"domain","ldhName":"x\u0007y","remarks":[
             {"description":["a\r\nb","  ","c\u0000\td"]}],"status":["","x"]})",
         {"Domain Name: x\xEF\xBF\xBDy", "Status: x", "Remark: a", "  b", "  c\xEF\xBF\xBD\td"}},
        {"unknown class and members of the wrong type",
         R"({"objectClassName":"thing","handle":7,"status":"active","events":[1,
             {"eventAction":"x"}],"entities":{"a":1},"links":[{"rel":"self"}]})",
         {"Handle: 7"}},
    };
    // Only the body is set; no expected row begins with an Error line, so the default answer
    // renders as a success.
    for (const auto& c : cases) {
        TRdapAnswer answer;
        answer.body = c.json;
        EXPECT_EQ(TextLines(RenderRdapAnswer(answer)), c.want) << c.name;
    }
}

// Twelve entities are nested, each inside the previous one, yet only nine lines come out: the
// domain line and entities E0 to E7. Deeper entities are dropped without any note, since TextLines
// also checks that every line is Text.
TEST(RdapRender, EntitiesNestNoDeeperThanEight) {
    std::string json = R"({"objectClassName":"domain","ldhName":"A")";
    std::string tail;
    // Each pass opens an "entities" array inside the last entity, and the tail collects the
    // matching closers.
    for (int k = 0; k < 12; ++k) {
        json += R"(,"entities":[{"handle":"E)" + std::to_string(k) + "\"";
        tail += "}]";
    }
    json += tail + "}";
    TRdapAnswer answer;
    answer.body = json;
    const Lines lines = TextLines(RenderRdapAnswer(answer));
    // One domain line plus eight entity levels.
    ASSERT_EQ(lines.size(), 9u);
    // E7 is indented fourteen spaces, two for each of the seven levels below the top-level entity
    // E0, which has no indent.
    EXPECT_EQ(lines[8], "              Entity: E7"); // seven levels in
}

// Errors, bodies that are not RDAP, and the JSON itself, with the kind of every line.
TEST(RdapRender, ErrorsOddBodiesAndTheJsonItself) {
    using K = TLineKind;
    // Rows set every answer field, and each expected line is compared by both kind and text.
    const struct {
        const char* name;
        int status;
        // retryAfter is the header's text as given; an empty value gives no Retry-After line.
        const char *reason, *retryAfter, *body;
        bool json;
        std::vector<TRdapLine> want;
    } cases[] = {
        {"404 error object",
         404,
         "Not Found",
         "",
         R"({"errorCode":404,"title":"Not Found","description":["No domain example.invalid."],
             "notices":[{"title":"Terms","description":["t"]}]})",
         false,
         {{K::Text, "Error: 404 Not Found"},
          {K::Text, "Description: No domain example.invalid."},
          {K::Text, ""},
          {K::Text, "Notice: Terms"},
          {K::Text, "  t"}}},
        {"429 with the time to wait",
         429,
         "Too Many Requests",
         "30",
         R"({"errorCode":429,"title":"Too many requests","description":["Slow down."]})",
         false,
         {{K::Text, "Error: 429 Too many requests"},
          {K::Text, "Description: Slow down."},
          {K::Text, "Retry-After: 30"}}},
        {"error object without a title takes the reason phrase",
         500,
         "Internal Server Error",
         "",
         R"({"errorCode":500})",
         false,
         {{K::Text, "Error: 500 Internal Server Error"}}},
        {"error status with an RDAP object that is no error object",
         500,
         "Internal Server Error",
         "",
         R"({"rdapConformance":[],"description":["Database down."]})",
         false,
         {{K::Text, "Error: 500 Internal Server Error"}, {K::Text, "Description: Database down."}}},
        {"title that starts with the code says it once",
         501,
         "Not Implemented",
         "",
         R"({"errorCode":501,"title":"501 Not Implemented"})",
         false,
         {{K::Text, "Error: 501 Not Implemented"}}},
        {"title that starts with the code's digits and goes on",
         400,
         "Bad Request",
         "",
         R"({"errorCode":40,"title":"400 queries a minute at most"})",
         false,
         {{K::Text, "Error: 40 400 queries a minute at most"}}},
        {"error object under status 200",
         200,
         "OK",
         "",
         R"({"errorCode":400,"title":"Bad"})",
         false,
         {{K::Text, "Error: 400 Bad"}}},
        {"503 page of HTML",
         503,
         "Service Unavailable",
         "120",
         "<html>\r\n<body>Service Unavailable</body>\r\n</html>",
         false,
         {{K::Text, "Error: 503 Service Unavailable"},
          {K::Text, "Retry-After: 120"},
          {K::NotJsonNote, ""},
          {K::Received, "<html>\r"},
          {K::Received, "<body>Service Unavailable</body>\r"},
          {K::Received, "</html>"}}},
        {"404 with nothing", 404, "Not Found", "", "", false, {{K::Text, "Error: 404 Not Found"}}},
        {"200 with nothing", 200, "OK", "", "", false, {{K::EmptyNote, ""}}},
        {"text that is no JSON",
         200,
         "OK",
         "",
         "plain\xE9 text\n\nlast",
         false,
         {{K::NotJsonNote, ""},
          {K::Received, "plain\xE9 text"},
          {K::Received, ""},
          {K::Received, "last"}}},
        {"JSON that is no RDAP object",
         200,
         "OK",
         "",
         "{\"hello\": \"world\"}\n",
         false,
         {{K::NotRdapNote, ""}, {K::Received, "{\"hello\": \"world\"}"}}},
        {"JSON array", 200, "OK", "", "[1]", false, {{K::NotRdapNote, ""}, {K::Received, "[1]"}}},
        {"the JSON itself",
         200,
         "OK",
         "",
         R"({"objectClassName":"autnum","startAutnum":1})",
         true,
         {{K::Text, "{"},
          {K::Text, R"(  "objectClassName": "autnum",)"},
          {K::Text, R"(  "startAutnum": 1)"},
          {K::Text, "}"}}},
        {"the JSON itself of an error",
         404,
         "Not Found",
         "",
         R"({"errorCode":404})",
         true,
         {{K::Text, "Error: 404 Not Found"},
          {K::Text, "{"},
          {K::Text, R"(  "errorCode": 404)"},
          {K::Text, "}"}}},
        {"the JSON itself asked of no JSON",
         200,
         "OK",
         "",
         "oops",
         true,
         {{K::NotJsonNote, ""}, {K::Received, "oops"}}},
    };
    // The rows fix several rules. The Error line takes errorCode and title, or the reason phrase
    // when there is no title. A title starting with the code and a space drops the repeat, but
    // "400 …" under code 40 does not match. An error object is an error even under status 200. A
    // body that is not JSON gets a NotJsonNote, then Received lines split at '\n' with any '\r'
    // kept. An empty 200 body gives only an EmptyNote, and the JSON view still keeps the Error
    // line first.
    for (const auto& c : cases) {
        // Aggregate order is status, reason, Retry-After, body and JSON flag.
        TRdapAnswer answer{c.status, c.reason, c.retryAfter, c.body, c.json};
        const std::vector<TRdapLine> lines = RenderRdapAnswer(answer);
        EXPECT_EQ(lines, c.want) << c.name;
    }
}

} // namespace

namespace {

// Lines handed over a few at a time as they are made are the lines made all at once: a large
// answer's lines, rendered in small slices, are the answer's lines.
TEST(RdapRender, LinesHandedInSlicesAreTheLinesMadeAtOnce) {
    // Forty small network objects, each with a handle and a start address, joined by commas.
    std::string networks;
    for (int k = 0; k < 40; ++k)
        networks += (k ? "," : "") + std::string(R"({"handle":"NET-)") + std::to_string(k) +
                    R"(","startAddress":"192.0.2.)" + std::to_string(k) + R"("})";
    // The first row's body stops at an open "networks" array; that ending is the marker for the
    // completion below.
    const struct {
        const char* name;
        int status;
        const char* body;
        bool json;
    } cases[] = {
        {"an entity of many networks with notices", 200,
         R"({"objectClassName":"entity","handle":"E-1","networks":[)", false},
        {"search results", 200,
         R"({"domainSearchResults":[{"objectClassName":"domain","ldhName":"A.COM"},)"
         R"({"objectClassName":"domain","ldhName":"B.COM","remarks":[{"description":["x","y"]}]}],)"
         R"("notices":[{"title":"T","description":["d1","d2"]}]})",
         false},
        {"an error with notices", 404,
         R"({"errorCode":404,"title":"Not Found","notices":[{"title":"T","description":["d"]}]})",
         false},
        {"the JSON itself", 200, R"({"objectClassName":"autnum","startAutnum":1,"a":[1,2,3]})",
         true},
        {"lines of a body that is no JSON", 200, "a\nb\r\nc\n\nd", false},
    };
    for (const auto& c : cases) {
        std::string body = c.body;
        // Closes the first row's body with the forty networks and a notice of three description
        // lines, so it renders to many lines.
        if (body.ends_with("\"networks\":["))
            body += networks + R"(],"notices":[{"title":"N","description":["1","2","3"]}]})";
        // The reason phrase only matters for the error row, where the title takes its place.
        const TRdapAnswer answer{c.status, "Reason", "", body, c.json};
        const std::vector<TRdapLine> whole = RenderRdapAnswer(answer);
        ASSERT_GT(whole.size(), 2u) << c.name;
        // A slice size of 1 hands over each line alone. A size that does not divide the line count
        // leaves a shorter last slice, which must still be handed over.
        for (const std::size_t every : {std::size_t{1}, std::size_t{3}, std::size_t{7}}) {
            std::vector<TRdapLine> sliced;
            std::size_t calls = 0;
            // The streaming form takes the answer, its body parsed by ParseRdapBody, a callback
            // that receives each slice as an rvalue vector, and the slice size; the callback here
            // joins the slices back together.
            RenderRdapAnswer(
                answer, ParseRdapBody(body),
                [&](std::vector<TRdapLine>&& lines) {
                    ++calls;
                    // No slice may be over the size, and none may be empty.
                    EXPECT_LE(lines.size(), every) << c.name;
                    EXPECT_FALSE(lines.empty()) << c.name;
                    sliced.insert(sliced.end(), lines.begin(), lines.end());
                },
                every);
            // Slicing must neither reorder, drop nor repeat lines, whatever the slice size.
            EXPECT_EQ(sliced, whole) << c.name << ", " << every << " at a time";
            // The call count is the line count divided by the slice size, rounded up. For example,
            // 10 lines at 3 give (10+2)/3 = 4 calls of 3, 3, 3 and 1, so every slice but the last
            // is full.
            EXPECT_EQ(calls, (whole.size() + every - 1) / every) << c.name;
        }
    }
}

// What a hostile answer within the size limit could make of the view is bounded: the answer's
// lines stop at the limit, with a note, whether rendered, pretty-printed or shown as received,
// and a name however deeply nested is read once into one line.
TEST(RdapRender, HostileAnswersAreBoundedAndCutWithANote) {
    // Wraps the inside text in depth opening brackets before it and depth closing brackets after
    // it.
    const auto nested = [](int depth, const std::string& inside) {
        return std::string(static_cast<std::size_t>(depth), '[') + inside +
               std::string(static_cast<std::size_t>(depth), ']');
    };
    // Both hold ten more lines than MaxAnswerLines: one set as raw newlines for a non-JSON body,
    // the other as "\n" escapes inside a single JSON string.
    std::string manyLines, manyEscaped; // as received, and inside a JSON string
    for (std::size_t k = 0; k < MaxAnswerLines + 10; ++k) {
        manyLines += "a\n";
        manyEscaped += "a\\n";
    }
    // 1 << 20 is 1,048,576 blanks, used twice around the name.
    const std::string blanks(1 << 20, ' ');

    // A name inside 240 arrays around a megabyte of blanks: one line, its blanks left out.
    TRdapAnswer deep;
    // The vcard's fn value sits 240 arrays deep between two megabyte strings of blanks. The
    // document must still parse, so this depth is within the reader's limit.
    deep.body = R"({"objectClassName":"entity","handle":"H","vcardArray":["vcard",[["fn",{},"text",)" +
                nested(240, "\"" + blanks + "\",\"Deep Name\",\"" + blanks + "\"") + "]]]}";
    // The blank strings give no line at all, and the deep name comes out as the entity's one Name
    // line.
    EXPECT_EQ(TextLines(RenderRdapAnswer(deep)), (Lines{"Entity: H", "  Name: Deep Name"}));

    // The JSON itself, as many zeros as a document may hold inside 255 arrays: the indent stops
    // growing, and the text stops at the limit.
    TRdapAnswer zeros;
    // The JSON view pretty-prints the document, so line count and indent come from nesting rather
    // than from RDAP rendering.
    zeros.json = true;
    std::string items = "0";
    // One initial zero plus these gives MaxJsonValues - 255 zeros; with the 255 arrays that is
    // exactly MaxJsonValues values, the most a document may hold.
    for (std::size_t k = 1; k < MaxJsonValues - 255; ++k)
        items += ",0";
    // Every value counts toward the limit, containers included, so this body is the largest that
    // still parses.
    zeros.body = nested(255, items);
    const std::vector<TRdapLine> pretty = RenderRdapAnswer(zeros);
    ASSERT_GT(pretty.size(), 256u);
    // This is the innermost opening bracket. The first zero on the next line sits one level deeper
    // yet has the same indent, which shows the indent has reached its cap.
    EXPECT_EQ(pretty[254].text, std::string(MaxPrettyIndent, ' ') + "[");
    EXPECT_EQ(pretty[255].text, std::string(MaxPrettyIndent, ' ') + "0,");
    // The zeros overflow the answer's room, so the last line is a CutNote with empty text.
    EXPECT_EQ(pretty.back(), (TRdapLine{TLineKind::CutNote, ""}));
    std::size_t prettyBytes = 0;
    // Each line costs its text plus one byte for its newline.
    for (const TRdapLine& line : pretty)
        prettyBytes += line.text.size() + 1;
    EXPECT_LE(prettyBytes, MaxAnswerBytes);
    // At most MaxAnswerLines lines plus the one CutNote.
    EXPECT_LE(pretty.size(), MaxAnswerLines + 1);

    const struct {
        const char* name;
        std::string body;
        TLineKind kind;      // of the lines before the note
        // For the non-JSON body this is the single NotJsonNote before the Received lines.
        std::size_t leading; // lines before the cut that are not the answer's own
    } cut[] = {
        {"one remark of a million lines",
         R"({"objectClassName":"domain","remarks":[{"description":[")" + manyEscaped + R"("]}]})",
         TLineKind::Text, 0},
        {"a body of a million lines that is no JSON", manyLines, TLineKind::Received, 1},
    };
    // Each body is rendered in slices of 4096 lines; the callback counts every line, the CutNote
    // lines, and lines of any other kind.
    for (const auto& c : cut) {
        TRdapAnswer answer;
        answer.body = c.body;
        std::size_t count = 0, cuts = 0, others = 0;
        RenderRdapAnswer(
            answer, ParseRdapBody(answer.body),
            [&](std::vector<TRdapLine>&& lines) {
                for (const TRdapLine& line : lines) {
                    ++count;
                    if (line.kind == TLineKind::CutNote)
                        ++cuts;
                    else if (line.kind != c.kind)
                        ++others;
                    // Only one CutNote may come, and once it has come no line of any other kind
                    // may follow it.
                    EXPECT_LE(cuts, 1u) << c.name;
                    if (cuts) {
                        EXPECT_EQ(line.kind, TLineKind::CutNote) << c.name;
                    }
                }
            },
            4096);
        // The note counts within the limit: the non-JSON body gives one NotJsonNote,
        // MaxAnswerLines - 1 Received lines and the CutNote, MaxAnswerLines + 1 in all.
        EXPECT_EQ(count, MaxAnswerLines + 1) << c.name;
        EXPECT_EQ(cuts, 1u) << c.name;
        EXPECT_EQ(others, c.leading) << c.name;
    }

    // Long lines spend the room by their bytes: 80 lines of a megabyte fill 64 MB.
    TRdapAnswer wide;
    // Eighty remarks, each one description line of 1,048,576 bytes, so each renders as a single
    // Remark line.
    wide.body = R"({"objectClassName":"domain","remarks":[)";
    // Only the first remark goes in without a leading comma.
    for (int k = 0; k < 80; ++k)
        wide.body += std::string(k ? "," : "") + R"({"description":[")" + std::string(1 << 20, 'w') +
                     R"("]})";
    wide.body += "]}";
    const std::vector<TRdapLine> lines = RenderRdapAnswer(wide);
    std::size_t bytes = 0;
    for (const TRdapLine& line : lines)
        bytes += line.text.size() + 1;
    // The byte budget holds even though the line count is far below MaxAnswerLines.
    EXPECT_LE(bytes, MaxAnswerBytes);
    // Fewer than eighty lines survive, so the cut came from bytes, not from the line count.
    EXPECT_LT(lines.size(), 80u);
    EXPECT_EQ(lines.back(), (TRdapLine{TLineKind::CutNote, ""}));
}

} // namespace
