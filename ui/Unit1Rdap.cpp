// The RDAP lookup's events: the RDAP client's, whose answer goes into the view as lines, and the
// bootstrap client's, whose answer the lookup takes in.

#include "SjisText.h"
#include "Unit1.h"
#include "Unit1Texts.h"

using namespace Unit1Texts;

namespace {

void AppendRdapLine(TMemoLines& lines, const rdap::TRdapLine& line) {
    switch (line.kind) {
    case rdap::TLineKind::Text:
        return lines.AddUtf8(line.text);
    case rdap::TLineKind::Received:
        return lines.Add(line.text);
    case rdap::TLineKind::NotJsonNote:
        return lines.Add(SjisText(NotJsonNote));
    case rdap::TLineKind::NotRdapNote:
        return lines.Add(SjisText(NotRdapNote));
    case rdap::TLineKind::EmptyNote:
        return lines.Add(SjisText(EmptyNote));
    }
}

} // namespace

void TKelvaneForm::RdapClientLookup(TComponent*) {
    Sb->SetSimpleText(SjisText(Searching));
}

void TKelvaneForm::RdapClientConnect(TComponent*, const std::string& Address) {
    Sb->SetSimpleText(std::string(Connected) + Address);
}

void TKelvaneForm::RdapClientDone(TComponent*, const THttpResponse& Response) {
    const lookup::TRdapResult result = Lookup->RdapAnswered(Response);
    {
        const TMemoLines::TUpdate update(*Info->Lines);
        for (const rdap::TRdapLine& line : result.lines)
            AppendRdapLine(*Info->Lines, line);
    }
    CarryOut(result.next);
}

// Nothing is shown as if it were an answer. For a server the user named, the status ends the
// lookup and the error box says why; a lookup that finds its servers itself says it in a line and
// goes on.
void TKelvaneForm::RdapClientError(TComponent*, const THttpError& Error) {
    if (Lookup->FindsServers()) return CarryOut(Lookup->RdapFailed(Error.Message));
    Sb->SetSimpleText(SjisText(Disconnected));
    throw EHttpError(Error.Message);
}

void TKelvaneForm::BootstrapClientDone(TComponent*, const THttpResponse& Response) {
    CarryOut(Lookup->BootstrapAnswered(Response));
}

void TKelvaneForm::BootstrapClientError(TComponent*, const THttpError& Error) {
    CarryOut(Lookup->BootstrapFailed(Error.Message));
}
