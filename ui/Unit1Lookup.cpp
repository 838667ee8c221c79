// The lookup: the run command, the client socket's events, and the carrying out of what the
// lookup decides.

#include "Application.h"
#include "JisToSjis.h"
#include "LookupSetUp.h"
#include "ReceiveLines.h"
#include "SjisText.h"
#include "Unit1.h"
#include "Unit1Texts.h"
#include "ViewLine.h"

using namespace Unit1Texts;

namespace {

// A text of the window's own with each "%s" standing for the next of `details` (Text).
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
    case TKind::NothingToFind:
        return SjisText(NothingToFind);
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
    case TKind::NoServer:
        return Message(NoServer, {failure.subject});
    case TKind::None:
        break;
    }
    return {};
}

// Servers and addresses are ASCII; a detail is Text already.
std::string NoteLine(const lookup::TNote& note) {
    using TKind = lookup::TNote::TKind;
    const std::string subject = SjisText(note.subject);
    switch (note.kind) {
    case TKind::Server:
        return Message(ServerLine, {subject});
    case TKind::Failed:
        return Message(FailedLine, {subject, note.detail});
    case TKind::Instead:
        return Message(InsteadLine, {subject});
    case TKind::NotFollowed:
        return Message(NotFollowedLine, {subject});
    case TKind::NoService:
        if (note.detail.empty()) return Message(NoServiceLine, {subject});
        return Message(NoServiceWebLine, {subject, SjisText(note.detail)});
    }
    return {};
}

} // namespace

// The lookup's tables are read when a lookup first needs them, not before the first paint.
void TKelvaneForm::SetUpLookup() {
    const std::string exe = Application->ExeName();
    Lookup = std::make_unique<lookup::TLookup>(
        lookup::BootstrapStoreFor(exe),
        std::function<lookup::TLookupData()>([exe] { return lookup::LookupDataFor(exe); }));
    if (const std::string pem = lookup::ExtraTrustedCertificates(); !pem.empty()) {
        RdapClient->AddTrustedCertificates(pem);
        BootstrapClient->AddTrustedCertificates(pem);
    }
}

// The lines first, then the main step, then the refresh of IANA's file that goes beside it; a
// failure ends the lookup in the error box, and so, after all, does a cache that could not be
// written.
void TKelvaneForm::CarryOut(const lookup::TStep& step) {
    using TKind = lookup::TStep::TKind;
    if (!step.notes.empty()) {
        const TMemoLines::TUpdate update(*Info->Lines);
        for (const lookup::TNote& note : step.notes)
            Info->Lines->Add(NoteLine(note));
    }
    switch (step.kind) {
    case TKind::Whois:
        StartWhois(step);
        break;
    case TKind::Rdap:
        RdapClient->Get(step.request.url, step.request.headers);
        break;
    case TKind::Wait:
        Sb->SetSimpleText(SjisText(Searching));
        break;
    case TKind::End:
        Sb->SetSimpleText(SjisText(Disconnected));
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

// A server the user named fails into the error box; a hop of a lookup that finds its servers
// itself fails into a line of the view, and the lookup goes on.
void TKelvaneForm::StartWhois(const lookup::TStep& step) {
    if (!Lookup->FindsServers()) {
        CS->SetHost(step.target);
        CS->SetPort(step.port);
        CS->SetActive(true);
        return;
    }
    try {
        CS->SetHost(step.target);
        CS->SetPort(step.port);
        CS->SetActive(true);
    } catch (const ESocketError& error) {
        CarryOut(Lookup->WhoisFailed(error.Message()));
    }
}

void TKelvaneForm::AddAnswerLine(std::string_view line, lookup::TAnswerEncoding set) {
    switch (set) {
    case lookup::TAnswerEncoding::Default:
        return Info->Lines->Add(line);
    case lookup::TAnswerEncoding::Iso8859_1:
        return Info->Lines->AddSingleByte(line, TLineCode::Latin1);
    case lookup::TAnswerEncoding::Iso8859_9:
        return Info->Lines->AddSingleByte(line, TLineCode::Latin5);
    }
}

// A run command abandons the RDAP request under way, whichever way this one goes, and the answer
// still going into the view: their lines would land among this one's. A port-43 exchange under way is abandoned too when this
// lookup or that one finds its servers itself; between servers the user names, the socket's own
// rule holds (the same server: nothing happens; another: the error box).
void TKelvaneForm::ToolButton11Click(TComponent*) {
    RdapClient->Cancel();
    RdapWorker->Cancel();
    const bool finds = lookup::KindOfServer(ServerList->Text()) == lookup::TServerKind::Auto;
    if (CS->Busy() && (finds || Lookup->FindsServers())) AbandonWhois();
    const lookup::TStep step = Lookup->Run(ServerList->Text(), InputData->TextUtf8());
    // The query of a server the user names is read, and remembered, when it is sent.
    const bool named = step.kind == lookup::TStep::TKind::Whois && !Lookup->FindsServers();
    if (step.kind != lookup::TStep::TKind::Fail && !named) RememberQuery(InputData->TextUtf8());
    CarryOut(step);
}

// The lines received so far stay, the bytes after the last LF as a line of their own.
void TKelvaneForm::AbandonWhois() {
    const lookup::TAnswerEncoding set = Lookup->AnswerEncoding();
    CS->Close();
    if (ReceiveBuffer.empty()) return;
    std::string last;
    last.swap(ReceiveBuffer);
    AddAnswerLine(JisToSjisLine(std::move(last)), set);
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
    Socket->SendText(Lookup->WhoisRequest(InputData->TextUtf8()));
    if (!Lookup->FindsServers()) RememberQuery(InputData->TextUtf8());
    Sb->SetSimpleText(std::string(Connected) + Socket->RemoteAddress());
}

void TKelvaneForm::CSRead(TComponent*, TCustomWinSocket* Socket) {
    const TMemoLines::TUpdate update(*Info->Lines); // the lines of this read go in together
    const lookup::TAnswerEncoding set = Lookup->AnswerEncoding();
    std::string converted; // one buffer for every line of this read
    CutLines(ReceiveBuffer, Socket->ReceiveText(), [&](std::string_view line) {
        JisToSjisLine(line, converted);
        Lookup->WhoisLine(converted);
        AddAnswerLine(converted, set);
    });
}

// The server closes the connection to end the answer. Bytes after its last LF are its last line:
// they are shown now, so nothing of this answer is left to begin the next one. When the socket
// ended a server's connection itself, a line after them says which limit it hit (a lookup that
// finds its servers itself says it in the hop's line).
void TKelvaneForm::CSDisconnect(TComponent*, TCustomWinSocket*) {
    if (!ReceiveBuffer.empty()) {
        std::string last;
        last.swap(ReceiveBuffer);
        last = JisToSjisLine(std::move(last));
        Lookup->WhoisLine(last);
        AddAnswerLine(last, Lookup->AnswerEncoding());
    }
    if (CS->TimeLimitHit() != TTimeLimit::None && !Lookup->FindsServers())
        Info->Lines->Add(Message(CutOffLine, {CS->TimeLimitText()}));
    CarryOut(Lookup->WhoisEnded());
}

void TKelvaneForm::CSError(TComponent*, TCustomWinSocket*, TErrorEvent, int& ErrorCode) {
    Sb->SetSimpleText(SjisText(ErrorStatus) + std::to_string(ErrorCode));
    const std::string limit = CS->TimeLimitText();
    const std::string detail = (limit.empty() ? WinSockErrorText(ErrorCode) : limit) + " (" +
                               std::to_string(ErrorCode) + ")";
    ErrorCode = 0;
    CarryOut(Lookup->WhoisError(detail));
}

// A lookup is in progress while the socket resolves, connects or reads, while the RDAP client
// waits for its answer, while a large answer goes into the view, or while the lookup waits for
// IANA's file. With the find bar open, Esc is the bar's.
void TKelvaneForm::StopLookupUpdate(TComponent*) {
    StopLookup->SetEnabled(InProgress() && !FindBar1->IsOpen());
}

bool TKelvaneForm::InProgress() const {
    return CS->Busy() || RdapClient->Busy() || RdapWorker->Busy() || Lookup->Waiting();
}

// The lines received so far stay, the bytes after the last LF as a line of their own; the next
// run command starts afresh with any server.
void TKelvaneForm::StopLookupExecute(TComponent*) {
    if (!InProgress()) return;
    RdapClient->Cancel();
    RdapWorker->Cancel();
    const TMemoLines::TUpdate update(*Info->Lines);
    AbandonWhois();
    Lookup->Stop();
    Info->Lines->Add(SjisText(StoppedLine));
    Sb->SetSimpleText(SjisText(Stopped));
}

void TKelvaneForm::CSFailure(TComponent*, const ESocketError& Error) {
    if (!Lookup->FindsServers()) throw Error;
    CarryOut(Lookup->WhoisFailed(Error.Message()));
}
