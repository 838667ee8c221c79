/*
 * Turns an RDAP answer into its rendered lines and, for a 2xx answer whose body is a JSON object,
 * the related RDAP servers it names.
 */
#include "RdapPrepared.h"

#include "RdapRelatedLinks.h"

#include <limits>

namespace lookup {

TRdapPrepared PrepareRdapAnswer(rdap::TRdapAnswer answer) {
    TRdapPrepared prepared;
    // The one-argument form reuses the batched form, with `keep` moving the lines into the result.
    const auto keep = [&prepared](std::vector<rdap::TRdapLine>&& lines) {
        prepared.lines = std::move(lines);
    };
    TRdapPrepared links =
        PrepareRdapAnswer(std::move(answer), keep, std::numeric_limits<std::size_t>::max());
    prepared.related = std::move(links.related);
    return prepared;
}

TRdapPrepared PrepareRdapAnswer(rdap::TRdapAnswer answer, const rdap::TRdapLineBatch& hand,
                                std::size_t every) {
    const rdap::TJsonDocument document = rdap::ParseRdapBody(std::move(answer.body));
    TRdapPrepared prepared;
    rdap::RenderRdapAnswer(answer, document, hand, every);
    // An error answer's links are never followed, however its body looks.
    const bool ok = answer.status >= 200 && answer.status <= 299;
    if (ok && document && document->IsObject()) prepared.related = RdapRelatedLinks(*document);
    return prepared;
}

} // namespace lookup
