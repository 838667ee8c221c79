#pragma once
// How a whois server wants a query worded (the file whois-wording.txt): Verisign's servers take
// "domain NAME", DENIC "-T dn,ace NAME", ARIN "n + ADDRESS" and "a NUMBER", JPNIC "AS NUMBER".
// It makes the bytes of the query line; the CR LF after them, and the query's own text (an IDN
// in A-labels), are the lookup's.

#include "QueryKind.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace lookup {

class TWordingTable {
  public:
    // Lines "HOST KIND LINE...": a server, a kind of query (QueryKindName), and the rest of the
    // line is the query line, in which "{query}" stands for the query and "{number}" for an AS
    // number's digits. A line whose query line has neither, or a control character, or whose
    // server or kind cannot be read, is left out; of two lines for a server and kind the first
    // counts.
    static TWordingTable Parse(std::string_view text);

    // The query line for the server (any letter case, a trailing dot allowed): its wording for the
    // kind with the query put in, or the query itself when it has none. `query` is the text as it
    // goes out (an A-label name, an address or prefix, "AS" and the number, a handle); {number} is
    // that text without a leading "AS" (any case).
    std::string QueryLine(std::string_view host, TQueryKind kind, std::string_view query) const;
    std::size_t Size() const { return lines_.size(); }

  private:
    std::map<std::pair<std::string, TQueryKind>, std::string> lines_;
};

} // namespace lookup
