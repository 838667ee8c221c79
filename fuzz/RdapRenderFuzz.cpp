// An RDAP answer's body, status and headers, whatever they hold, as the lines of the view:
//   - a rendered line (the answer's fields, the error head, the `/json` form) holds no control
//     character but TAB, and is UTF-8 when the headers are (a body read as JSON is);
//   - a received line holds no LF, and the received lines, joined by LF, are the body (its last LF
//     aside): the body shown as received is shown whole and as it came;
//   - a failed status leads with "Error: "; an empty body of a good status is one note alone; a
//     received line comes only after the note that says why the body is shown as received;
//   - the lines handed over a few at a time are the lines made at once; a note that cuts the
//     answer short is its last line;
//   - the output is in proportion to the input: for each byte of body and headers at most one
//     line and OutputPerByte (64) bytes, each line counted with its line end, plus 64 lines and
//     1 KB. A value of one byte costs a few dozen bytes at most: "    Status: a" under
//     the label and indent of a nested entity, or a line of its own in the `/json` form. What
//     grows without a stop, an indent that deepens with every level of nesting or a label written
//     again on every line of a value of many lines, breaks the bound.
//
// Input: one byte (the status, whether the JSON was asked for, whether headers come, how many
// lines a batch holds), then, when headers come, the reason phrase and Retry-After each ended by
// a zero byte, then the body.

#include "PlainUtf8.h"
#include "RdapRender.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace rdap;

namespace {

constexpr std::size_t OutputPerByte = 64;
constexpr std::size_t OutputSlack = 1024;
constexpr std::size_t LineSlack = 64;

void Check(bool holds) {
    if (!holds) std::abort();
}

bool NoControlButTab(std::string_view line) {
    for (const char c : line) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && u != '\t') || u == 0x7F) return false;
    }
    return true;
}

// Takes the text up to the next zero byte (or to the end) off `rest`.
std::string_view Field(std::string_view& rest) {
    const std::size_t zero = rest.find('\0');
    const std::string_view field = rest.substr(0, zero);
    rest.remove_prefix(zero == std::string_view::npos ? rest.size() : zero + 1);
    return field;
}

void CheckLines(const TRdapAnswer& answer, const std::vector<TRdapLine>& lines, bool utf8) {
    const bool failed = answer.status < 200 || answer.status > 299;
    if (failed)
        Check(!lines.empty() && lines[0].kind == TLineKind::Text &&
              lines[0].text.starts_with("Error: "));
    if (!failed && answer.body.empty())
        Check(lines.size() == 1 && lines[0].kind == TLineKind::EmptyNote);

    std::size_t bytes = 0;
    bool noted = false;
    std::string received;
    bool anyReceived = false;
    bool cut = false;
    for (const TRdapLine& line : lines) {
        Check(!cut); // the note that cuts an answer short is its last line
        bytes += line.text.size() + 1;
        switch (line.kind) {
        case TLineKind::Text:
            Check(NoControlButTab(line.text));
            Check(!utf8 || plain::IsUtf8(line.text));
            break;
        case TLineKind::Received:
            Check(noted);
            Check(line.text.find('\n') == std::string::npos);
            if (anyReceived) received += '\n';
            received += line.text;
            anyReceived = true;
            break;
        case TLineKind::NotJsonNote:
        case TLineKind::NotRdapNote:
            Check(!noted && line.text.empty());
            noted = true;
            break;
        case TLineKind::EmptyNote:
            Check(line.text.empty() && answer.body.empty());
            break;
        case TLineKind::CutNote:
            Check(line.text.empty());
            cut = true;
            break;
        }
    }
    if (noted && !cut) {
        std::string_view body = answer.body;
        if (body.ends_with('\n')) body.remove_suffix(1);
        Check(received == body);
    }

    const std::size_t input = answer.body.size() + answer.reason.size() + answer.retryAfter.size();
    Check(lines.size() <= input + LineSlack);
    Check(bytes <= OutputPerByte * input + OutputSlack);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const int statuses[] = {200, 200, 200, 200, 404, 400, 429, 500, 501, 301, 204, 199};
    const std::uint8_t mode = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);

    TRdapAnswer answer;
    answer.status = statuses[(mode & 0x0F) % std::size(statuses)];
    answer.json = (mode & 0x10) != 0;
    if (mode & 0x20) {
        answer.reason = Field(rest);
        answer.retryAfter = Field(rest);
    }
    answer.body = rest;
    const std::size_t every = 1 + (mode >> 6) * 3; // 1, 4, 7 or 10 lines a batch

    const TJsonDocument document = ParseRdapBody(answer.body);
    const std::vector<TRdapLine> lines = RenderRdapAnswer(answer, document);
    const bool utf8 = plain::IsUtf8(answer.reason) && plain::IsUtf8(answer.retryAfter);
    CheckLines(answer, lines, utf8);
    Check(RenderRdapAnswer(answer) == lines);

    std::vector<TRdapLine> handed;
    RenderRdapAnswer(
        answer, document,
        [&](std::vector<TRdapLine>&& batch) {
            Check(!batch.empty() && batch.size() <= every);
            for (TRdapLine& line : batch)
                handed.push_back(std::move(line));
        },
        every);
    Check(handed == lines);
    return 0;
}
