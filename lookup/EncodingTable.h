#pragma once
// Which whois servers answer in a single-byte character set rather than UTF-8 (the file
// whois-encoding.txt). Showing the lines decoded in the set, and keeping their bytes for saving,
// is the view's (vcl/text/ViewLine.h); every other answer is read as the program reads any.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lookup {

// Default: the program's usual reading (UTF-8 where the line is UTF-8, ISO-2022-JP converted,
// code page 932 otherwise). The named sets are the two that whois servers are known to use.
enum class TAnswerEncoding { Default, Iso8859_1, Iso8859_9 };

// "ISO-8859-1", "ISO-8859-9"; "" for Default.
const char* EncodingName(TAnswerEncoding encoding);

class TEncodingTable {
  public:
    // Lines "HOST SET": a server and "ISO-8859-1" or "ISO-8859-9" (any letter case). A line with
    // another number of fields, another set or a server that is no host name is left out; of two
    // lines for a server the first counts.
    static TEncodingTable Parse(std::string_view text);

    // The set the server answers in (any letter case, a trailing dot allowed); Default when the
    // table does not name it.
    TAnswerEncoding For(std::string_view host) const;
    std::size_t Size() const { return hosts_.size(); }

  private:
    std::unordered_map<std::string, TAnswerEncoding> hosts_;
};

} // namespace lookup
