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
// The same with the lines handed to `hand` as they are made, `every` at a time, not kept.
TRdapPrepared PrepareRdapAnswer(rdap::TRdapAnswer answer, const rdap::TRdapLineBatch& hand,
                                std::size_t every);

} // namespace lookup
