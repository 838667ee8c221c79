#pragma once
// What an RDAP answer takes before the window shows it: its body read once, its lines, and the RDAP
// servers it refers the query to. A pure function of the answer, so that the window may run it
// away from its own thread for a large answer; the lookup then decides from what it made what
// follows (TLookup::RdapPrepared).

#include "RdapRender.h"

#include <string>
#include <vector>

namespace lookup {

struct TRdapPrepared {
    std::vector<rdap::TRdapLine> lines;
    // The related RDAP servers of a successful answer's object (RdapRelatedLinks), in order.
    std::vector<std::string> related;
};

// The answer's body is read once, and taken over.
TRdapPrepared PrepareRdapAnswer(rdap::TRdapAnswer answer);

} // namespace lookup
