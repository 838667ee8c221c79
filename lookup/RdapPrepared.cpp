#include "RdapPrepared.h"

#include "RdapRelatedLinks.h"

namespace lookup {

TRdapPrepared PrepareRdapAnswer(rdap::TRdapAnswer answer) {
    const rdap::TJsonDocument document = rdap::ParseRdapBody(std::move(answer.body));
    TRdapPrepared prepared;
    prepared.lines = rdap::RenderRdapAnswer(answer, document);
    const bool ok = answer.status >= 200 && answer.status <= 299;
    if (ok && document && document->IsObject()) prepared.related = RdapRelatedLinks(*document);
    return prepared;
}

} // namespace lookup
