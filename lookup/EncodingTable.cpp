/*
 * Reads the whois encoding file into a map keyed by normalized host name. Lookups normalize the
 * asked name the same way, so letter case and a trailing dot do not matter.
 */
#include "EncodingTable.h"

#include "DataLines.h"
#include "HostName.h"

#include <optional>

namespace lookup {

namespace {

// Default is not listed, so no line can name it.
constexpr TAnswerEncoding Named[] = {TAnswerEncoding::Iso8859_1, TAnswerEncoding::Iso8859_9};

std::optional<TAnswerEncoding> ParseEncodingName(std::string_view name) {
    const std::string lower = Lower(name);
    for (const TAnswerEncoding encoding : Named)
        if (lower == Lower(EncodingName(encoding))) return encoding;
    return std::nullopt;
}

} // namespace

const char* EncodingName(TAnswerEncoding encoding) {
    switch (encoding) {
    case TAnswerEncoding::Default:
        return "";
    case TAnswerEncoding::Iso8859_1:
        return "ISO-8859-1";
    case TAnswerEncoding::Iso8859_9:
        return "ISO-8859-9";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

TEncodingTable TEncodingTable::Parse(std::string_view text) {
    TEncodingTable table;
    ForEachDataLine(text, [&table](std::string_view line) {
        const auto host = NormalHostName(NextField(line));
        const auto encoding = ParseEncodingName(NextField(line));
        // A third field leaves line non-empty, so the whole line is dropped.
        if (!host || !encoding || !line.empty()) return;
        // emplace leaves an existing key alone, so a later line for the same host is ignored.
        table.hosts_.emplace(*host, *encoding);
    });
    return table;
}

TAnswerEncoding TEncodingTable::For(std::string_view host) const {
    const auto normal = NormalHostName(host);
    // A name that fails NormalHostName, such as one without a dot, is always Default.
    if (!normal) return TAnswerEncoding::Default;
    const auto found = hosts_.find(*normal);
    return found != hosts_.end() ? found->second : TAnswerEncoding::Default;
}

} // namespace lookup
