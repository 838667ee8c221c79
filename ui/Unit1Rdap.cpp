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
    {
        const TMemoLines::TUpdate update(*Info->Lines);
        for (const rdap::TRdapLine& line : Lookup->RdapAnswered(Response))
            AppendRdapLine(*Info->Lines, line);
    }
    Sb->SetSimpleText(SjisText(Disconnected));
}

// Nothing is shown as if it were an answer: the status ends the lookup, the error box says why.
void TKelvaneForm::RdapClientError(TComponent*, const THttpError& Error) {
    Sb->SetSimpleText(SjisText(Disconnected));
    throw EHttpError(Error.Message);
}

void TKelvaneForm::BootstrapClientDone(TComponent*, const THttpResponse& Response) {
    CarryOut(Lookup->BootstrapAnswered(Response));
}

void TKelvaneForm::BootstrapClientError(TComponent*, const THttpError& Error) {
    CarryOut(Lookup->BootstrapFailed(Error.Message));
}
