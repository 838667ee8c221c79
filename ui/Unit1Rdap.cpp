// The RDAP lookup's events: the RDAP client's, whose answer goes into the view as lines (a large
// one in batches, as RdapWorker hands them over), and the bootstrap client's, whose answer the
// lookup takes in.

#include "SjisText.h"
#include "Unit1.h"
#include "Unit1Texts.h"

#include <memory>

using namespace Unit1Texts;

namespace {

// An answer this large or larger is read, rendered and read for the view on RdapWorker's thread,
// and its lines go into the view in batches; a smaller one is shown at once, in less time than a
// turn of the event loop should take.
constexpr std::size_t LargeAnswer = 64 << 10;
// The lines of a batch; a line longer than PartLength characters on the screen goes in in parts
// of that length instead, one hand-over each.
constexpr std::size_t BatchLines = 256;
constexpr qsizetype PartLength = 8 * TMemo::MaxBlockLength;

TReadLine ReadRdapLine(const rdap::TRdapLine& line) {
    switch (line.kind) {
    case rdap::TLineKind::Text:
        return TReadLine::Utf8(line.text);
    case rdap::TLineKind::Received:
        return TReadLine::Answer(line.text);
    case rdap::TLineKind::NotJsonNote:
        return TReadLine::Answer(SjisText(NotJsonNote));
    case rdap::TLineKind::NotRdapNote:
        return TReadLine::Answer(SjisText(NotRdapNote));
    case rdap::TLineKind::EmptyNote:
        return TReadLine::Answer(SjisText(EmptyNote));
    case rdap::TLineKind::CutNote:
        return TReadLine::Answer(SjisText(CutNote));
    }
    return {};
}

// On the worker's thread: lines read for the view and handed over to go into `view`, a batch at a
// time, and a line too long for one turn in parts.
void HandLines(TWorker::TJob& job, const std::vector<rdap::TRdapLine>& lines, TMemoLines& view) {
    std::vector<TReadLine> batch;
    const auto handBatch = [&] {
        if (batch.empty()) return;
        job.Hand([&view, batch = std::move(batch)] {
            const TMemoLines::TUpdate update(view);
            for (const TReadLine& line : batch)
                view.AddRead(line);
        });
        batch.clear();
    };
    for (const rdap::TRdapLine& line : lines) {
        TReadLine read = ReadRdapLine(line);
        if (read.view.screen.size() <= PartLength) {
            batch.push_back(std::move(read));
            continue;
        }
        handBatch();
        const auto whole = std::make_shared<const TReadLine>(std::move(read));
        const QString& screen = whole->view.screen;
        for (qsizetype from = 0; from < screen.size();) {
            const qsizetype to = TMemoLines::PartEnd(screen, from, PartLength);
            job.Hand([&view, whole, from, to] { view.AddReadPart(*whole, from, to); });
            from = to;
        }
    }
    handBatch();
}

} // namespace

void TKelvaneForm::RdapClientLookup(TComponent*) {
    Sb->SetSimpleText(SjisText(Searching));
}

void TKelvaneForm::RdapClientConnect(TComponent*, const std::string& Address) {
    Sb->SetSimpleText(std::string(Connected) + Address);
}

void TKelvaneForm::RdapClientDone(TComponent*, const THttpResponse& Response) {
    if (Response.Body.size() >= LargeAnswer)
        if (auto answer = Lookup->RdapToPrepare(Response, RdapClient->TakeBody()))
            return ShowLargeRdapAnswer(std::move(*answer));
    const lookup::TRdapResult result = Lookup->RdapAnswered(Response);
    {
        const TMemoLines::TUpdate update(*Info->Lines);
        for (const rdap::TRdapLine& line : result.lines)
            Info->Lines->AddRead(ReadRdapLine(line));
    }
    CarryOut(result.next);
}

// The job works on the answer alone, and hands over the lines as they are rendered; the lookup's
// next step runs here once they are in.
void TKelvaneForm::ShowLargeRdapAnswer(rdap::TRdapAnswer answer) {
    TMemoLines& view = *Info->Lines;
    RdapWorker->Start([this, &view, answer = std::move(answer)](TWorker::TJob& job) mutable {
        TWorker::ReturnFreeMemory(); // what receiving the answer left free
        const auto hand = [&](std::vector<rdap::TRdapLine>&& lines) {
            if (!job.Stopping()) HandLines(job, lines, view);
        };
        lookup::TRdapPrepared prepared =
            lookup::PrepareRdapAnswer(std::move(answer), hand, BatchLines);
        job.Hand(
            [this, prepared = std::move(prepared)] { CarryOut(Lookup->RdapPrepared(prepared)); });
    });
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
