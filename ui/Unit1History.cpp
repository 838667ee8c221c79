// The query history: each query the run command sends is remembered and written to the history's
// file; Up and Down in the query box walk it, and typing offers its entries; the File menu's entry
// empties it after asking.

#include "Application.h"
#include "ServerListStore.h"
#include "SjisText.h"
#include "Unit1.h"
#include "Unit1Texts.h"

namespace {

constexpr TShortCut KeyUp = 0x26;
constexpr TShortCut KeyDown = 0x28;

} // namespace

void TKelvaneForm::LoadHistory() {
    LoadHistory(THistoryFile::BesideList(TServerListStore::ForProgram(Application->ExeName())));
}

void TKelvaneForm::LoadHistoryLater() {
    PendingHistory = THistoryFile::BesideList(TServerListStore::ForProgram(Application->ExeName()));
}

void TKelvaneForm::LoadPendingHistory() {
    if (!PendingHistory) return;
    THistoryFile file = std::move(*PendingHistory);
    PendingHistory.reset();
    LoadHistory(std::move(file));
}

void TKelvaneForm::LoadHistory(THistoryFile file) {
    PendingHistory.reset();
    HistoryFile = std::move(file);
    QueryHistory = TQueryHistory(HistoryFile->Load());
    InputData->SetCompletions(QueryHistory.Entries());
}

// The query as typed (UTF-8), with the characters code page 932 lacks. A history that cannot be
// written is no reason to stop a lookup: nothing is shown, the history stays in memory and the
// next query writes it again.
void TKelvaneForm::RememberQuery(const std::string& query) {
    LoadPendingHistory();
    if (!QueryHistory.Remember(query)) return;
    InputData->SetCompletions(QueryHistory.Entries());
    if (!HistoryFile) return;
    try {
        HistoryFile->Save(QueryHistory.Entries());
    } catch (const Exception&) {
    }
}

void TKelvaneForm::InputDataKeyDown(TComponent*, TShortCut& Key) {
    LoadPendingHistory(); // before the box takes the key, so that typing is offered completions
    std::optional<std::string> shown;
    if (Key == KeyUp)
        shown = QueryHistory.Older(InputData->TextUtf8());
    else if (Key == KeyDown)
        shown = QueryHistory.Newer(InputData->TextUtf8());
    else
        return;
    Key = 0; // the box has no lines to move between
    if (shown) InputData->SetTextUtf8(*shown);
}

// The user asks for it in so many words: a file that could not be read is replaced too. A failed
// write goes to the error box.
void TKelvaneForm::ClearHistory1Click(TComponent*) {
    const int answer = Application->MessageBox(SjisText(Unit1Texts::ClearHistoryQuestion), "",
                                               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    if (answer != IDYES) return;
    LoadPendingHistory();
    QueryHistory.Clear();
    InputData->SetCompletions({});
    if (HistoryFile) HistoryFile->SaveCleared();
}
