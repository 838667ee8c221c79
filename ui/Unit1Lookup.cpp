// The lookup: the run command, the client socket's events, and the carrying out of what the
// lookup decides.

#include "Application.h"
#include "JisToSjis.h"
#include "LookupSetUp.h"
#include "ReceiveLines.h"
#include "SjisText.h"
#include "Unit1.h"
#include "Unit1Texts.h"

using namespace Unit1Texts;

namespace {

// A message of the window's own with each "%s" standing for the next of `details` (Text).
std::string Message(std::string_view utf8, std::initializer_list<std::string> details) {
    std::string message = SjisText(utf8);
    std::size_t from = 0;
    for (const std::string& detail : details) {
        const std::size_t at = message.find("%s", from);
        if (at == std::string::npos) break;
        message.replace(at, 2, detail);
        from = at + detail.size();
    }
    return message;
}

std::string FailureMessage(const lookup::TFailure& failure) {
    using TKind = lookup::TFailure::TKind;
    switch (failure.kind) {
    case TKind::NoQuery:
        return SjisText(NoRdapQuery);
    case TKind::BadAddress:
        return Message(BadAddress, {failure.subject});
    case TKind::BadName:
        return Message(BadName, {failure.subject, failure.detail});
    case TKind::NoBootstrapFile:
        return Message(NoBootstrapFile, {failure.subject});
    case TKind::NotInRegistry:
        if (failure.detail.empty()) return Message(NotInRegistry, {failure.subject});
        return Message(NotInRegistry, {failure.subject}) +
               Message(RegistryNotRefreshed, {failure.detail});
    case TKind::None:
        break;
    }
    return {};
}

} // namespace

void TKelvaneForm::SetUpLookup() {
    Lookup = std::make_unique<lookup::TLookup>(lookup::BootstrapStoreFor(Application->ExeName()));
    if (const std::string pem = lookup::ExtraTrustedCertificates(); !pem.empty()) {
        RdapClient->AddTrustedCertificates(pem);
        BootstrapClient->AddTrustedCertificates(pem);
    }
}

// The main step first, then the refresh of IANA's file that goes beside it; a failure ends the
// lookup in the error box, and so, after all, does a cache that could not be written.
void TKelvaneForm::CarryOut(const lookup::TStep& step) {
    using TKind = lookup::TStep::TKind;
    switch (step.kind) {
    case TKind::Whois:
        CS->SetHost(step.target);
        CS->SetPort(43);
        CS->SetActive(true);
        break;
    case TKind::Rdap:
        RdapClient->Get(step.request.url, step.request.headers);
        break;
    case TKind::Wait:
        Sb->SetSimpleText(SjisText(Searching));
        break;
    case TKind::Fail:
        if (step.wasRunning) Sb->SetSimpleText(SjisText(Disconnected));
        throw Exception(FailureMessage(step.failure));
    case TKind::None:
        break;
    }
    if (step.refresh) BootstrapClient->Get(step.refresh->url, step.refresh->headers);
    if (!step.unsaved.empty()) throw Exception(step.unsaved);
}

// A run command abandons the RDAP request under way, whichever way this one goes: its answer
// would land among this one's lines.
void TKelvaneForm::ToolButton11Click(TComponent*) {
    RdapClient->Cancel();
    CarryOut(Lookup->Run(ServerList->Text(), InputData->Text()));
}

void TKelvaneForm::InputDataKeyPress(TComponent*, char& Key) {
    if (Key != 13) return;
    Key = 0; // Enter runs the lookup and never reaches the box
    ToolButton11Click(InputData);
}

void TKelvaneForm::CSLookup(TComponent*, TCustomWinSocket*) {
    Sb->SetSimpleText(SjisText(Searching));
}

void TKelvaneForm::CSConnecting(TComponent*, TCustomWinSocket*) {}

// The query is read now, not when the run command was given, and goes out before the status.
void TKelvaneForm::CSConnect(TComponent*, TCustomWinSocket* Socket) {
    Socket->SendText(Lookup->WhoisRequest(InputData->Text()));
    Sb->SetSimpleText(std::string(Connected) + Socket->RemoteAddress());
}

void TKelvaneForm::CSRead(TComponent*, TCustomWinSocket* Socket) {
    const TMemoLines::TUpdate update(*Info->Lines); // the lines of this read go in together
    std::string converted;                          // one buffer for every line of this read
    CutLines(ReceiveBuffer, Socket->ReceiveText(), [&](std::string_view line) {
        JisToSjisLine(line, converted);
        Info->Lines->Add(converted);
    });
}

// The server closes the connection to end the answer. Bytes after its last LF are its last line:
// they are shown now, so nothing of this answer is left to begin the next one.
void TKelvaneForm::CSDisconnect(TComponent*, TCustomWinSocket*) {
    if (!ReceiveBuffer.empty()) {
        std::string last;
        last.swap(ReceiveBuffer);
        Info->Lines->Add(JisToSjisLine(std::move(last)));
    }
    Sb->SetSimpleText(SjisText(Disconnected));
}

void TKelvaneForm::CSError(TComponent*, TCustomWinSocket*, TErrorEvent, int& ErrorCode) {
    Sb->SetSimpleText(SjisText(ErrorStatus) + std::to_string(ErrorCode));
    ErrorCode = 0;
}
