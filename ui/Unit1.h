#pragma once
// The main window: the query box, the server box, the text view and the status bar, the tool bars
// in their band container, and the handlers of every command that starts in it.
//
// How data flows: the run command hands the server box's text to the client socket CS; CSConnect
// sends the query box's text; CSRead appends what arrives to ReceiveBuffer, cuts every complete
// line at its LF, converts its kanji runs (JisToSjisLine) and appends it to the text view Info.
// The server box's entries come from "Kelvane.LST" beside the executable, rewritten by the add
// and delete buttons. Save As writes the text view's text to a file; the font command changes the
// text view's font; Clear empties it; Esc stops the lookup in progress. The menus drop down from
// the buttons of ToolBar3; the edit actions act on the text view or the query box, whichever has
// the focus.
//
// RDAP beside port 43, and servers found by the lookup itself: the lookup (lookup/Lookup.h)
// decides from the server box's text whether the query goes to a whois server on port 43 or to an
// RDAP server, and which, or ("auto") finds the servers itself and follows the referrals of each
// answer; the handlers carry out what it decides. The HTTPS client RdapClient fetches the object
// the query box names; its answer is rendered as lines and appended to Info as UTF-8 lines; a large
// one is read and rendered by RdapWorker on a thread of its own, and its lines go in batch by
// batch, so that the window goes on answering. BootstrapClient keeps IANA's files fresh, at most
// once a day, in the user's cache folder.

#include "ActionList.h"
#include "ClientSocket.h"
#include "ComboBox.h"
#include "ControlBar.h"
#include "Edit.h"
#include "EditActions.h"
#include "FindBar.h"
#include "FontDialog.h"
#include "Form.h"
#include "HistoryFile.h"
#include "HttpClient.h"
#include "ImageList.h"
#include "Lookup.h"
#include "MainMenu.h"
#include "Memo.h"
#include "QueryHistory.h"
#include "SaveDialog.h"
#include "StatusBar.h"
#include "ToolBar.h"
#include "ToolButton.h"
#include "WindowSettings.h"
#include "Worker.h"

#include <memory>
#include <string>

class TKelvaneForm : public TForm {
  public:
    TKelvaneForm();
    ~TKelvaneForm() override;

    // The components, created by the form description in this order and owned by the window.
    TMainMenu* MainMenu1;
    TMenuItem* File1;
    TMenuItem* Edit1;
    TMenuItem* Help1;
    TActionList* AL;
    TImageList* ALIL;
    TEditCopy* EditCopy1;
    TEditCut* EditCut1;
    TEditDelete* EditDelete1;
    TEditPaste* EditPaste1;
    TEditSelectAll* EditSelectAll1;
    TEditUndo* EditUndo1;
    TMenuItem* Cut1;
    TMenuItem* Copy1;
    TMenuItem* Paste1;
    TMenuItem* Delete1;
    TMenuItem* A1;
    TAction* VerInfo;
    TMenuItem* About1;
    TAction* Exit;
    TMemo* Info;
    TStatusBar* Sb;
    TControlBar* ControlBar1;
    TToolBar* ToolBar1;
    TComboBox* ServerList;
    TToolButton* ToolButton1;
    TToolButton* ToolButton2;
    TToolButton* ToolButton3;
    TToolBar* ToolBar2;
    TToolButton* ToolButton4;
    TToolButton* ToolButton5;
    TToolButton* ToolButton6;
    TToolButton* ToolButton7;
    TToolBar* ToolBar3;
    TToolButton* ToolButton8;
    TToolButton* ToolButton9;
    TToolButton* ToolButton10;
    TMenuItem* Exit1;
    TClientSocket* CS;
    TToolBar* ToolBar4;
    TToolButton* ToolButton11;
    TEdit* InputData;
    TSaveDialog* SD;
    TAction* SaveFileAs;
    TMenuItem* SaveAs1;
    TMenuItem* N1;
    TFontDialog* FD;
    TMenuItem* N2;
    TMenuItem* F1;
    TToolButton* ToolButton12;
    TToolButton* ToolButton13;
    THttpClient* RdapClient;
    THttpClient* BootstrapClient;
    TWorker* RdapWorker;
    TAction* StopLookup;
    TMenuItem* Stop1;
    TMenuItem* N4;

    // The lookup (Unit1Lookup.cpp).
    void ToolButton11Click(TComponent* Sender);
    void InputDataKeyPress(TComponent* Sender, char& Key);
    void CSLookup(TComponent* Sender, TCustomWinSocket* Socket);
    void CSConnecting(TComponent* Sender, TCustomWinSocket* Socket);
    void CSConnect(TComponent* Sender, TCustomWinSocket* Socket);
    void CSRead(TComponent* Sender, TCustomWinSocket* Socket);
    void CSDisconnect(TComponent* Sender, TCustomWinSocket* Socket);
    void CSError(TComponent* Sender, TCustomWinSocket* Socket, TErrorEvent ErrorEvent,
                 int& ErrorCode);
    void CSFailure(TComponent* Sender, const ESocketError& Error);
    // Stopping the lookup in progress (Esc, or the File menu's entry).
    void StopLookupExecute(TComponent* Sender);
    void StopLookupUpdate(TComponent* Sender);
    bool InProgress() const;

    // RDAP (Unit1Rdap.cpp).
    void RdapClientLookup(TComponent* Sender);
    void RdapClientConnect(TComponent* Sender, const std::string& Address);
    void RdapClientDone(TComponent* Sender, const THttpResponse& Response);
    void RdapClientError(TComponent* Sender, const THttpError& Error);
    void BootstrapClientDone(TComponent* Sender, const THttpResponse& Response);
    void BootstrapClientError(TComponent* Sender, const THttpError& Error);

    // The lookup whose steps the handlers carry out, made by the constructor.
    std::unique_ptr<lookup::TLookup> Lookup;

    // The server list (Unit1ServerList.cpp).
    void ToolButton1Click(TComponent* Sender);
    void ToolButton2Click(TComponent* Sender);

    // The window's commands (Unit1Commands.cpp).
    void SaveFileAsExecute(TComponent* Sender);
    void F1Click(TComponent* Sender);
    void ToolButton13Click(TComponent* Sender);
    void ExitExecute(TComponent* Sender);
    void VerInfoExecute(TComponent* Sender);

    // The query history (Unit1History.cpp): Up and Down in the query box walk it, typing offers
    // its entries, the File menu's entry empties it. Start-up reads it from "Kelvane.HST" beside
    // the list file; a window made otherwise (as tests do) keeps it in memory unless given a file.
    TMenuItem* ClearHistory1;
    void InputDataKeyDown(TComponent* Sender, TShortCut& Key);
    void ClearHistory1Click(TComponent* Sender);
    void LoadHistory();
    void LoadHistory(THistoryFile file);
    // Start-up's way: the file is named now and read by LoadPendingHistory, which start-up calls
    // after the first paint; a key in the query box, a query remembered or the File menu's entry
    // reads it first if one of them comes sooner.
    void LoadHistoryLater();
    void LoadPendingHistory();
    // Remembers a query the run command sends and writes the history's file.
    void RememberQuery(const std::string& query);
    TQueryHistory QueryHistory;

    // Find in the answer (Unit1Find.cpp): Ctrl+F and the Edit menu's entry open the find bar under
    // the text view.
    TAction* FindText;
    TMenuItem* N3;
    TMenuItem* Find1;
    TFindBar* FindBar1;
    void FindTextExecute(TComponent* Sender);

    // The window as the user left it (Unit1Settings.cpp): its place and size, the bands and the
    // text view's font, kept in "Kelvane.INI" beside the list file. Start-up restores them and
    // saves them when the program ends; missing or damaged settings leave the first start's.
    void RestoreSettings();
    void RestoreSettings(const TSettingsFile& file);
    void SaveSettings() const;
    void SaveSettings(const TSettingsFile& file) const;

  private:
    // Builds every component with its settings and binds the handlers (Unit1Form.cpp).
    void CreateComponents();
    // Fills the server box's entries from the list file beside the executable.
    void LoadServerList();

    // Received bytes not yet cut into lines; after each read it holds no LF.
    std::string ReceiveBuffer;

    // The lookup's set-up: IANA's files and what the HTTPS clients trust (Unit1Lookup.cpp).
    void SetUpLookup();
    // Carries out what the lookup decided (Unit1Lookup.cpp).
    void CarryOut(const lookup::TStep& step);
    void StartWhois(const lookup::TStep& step);
    // Closes the port-43 exchange under way, keeping what it brought.
    void AbandonWhois();
    // An answer line, read in the set its server answers in.
    void AddAnswerLine(std::string_view line, lookup::TAnswerEncoding set);

    std::optional<THistoryFile> HistoryFile;    // none: the history is not kept in a file
    std::optional<THistoryFile> PendingHistory; // named by LoadHistoryLater, not read yet
    // The window's settings now, and taking them (false when they do not fit the window).
    TWindowSettings CurrentSettings() const;
    bool ApplySettings(const TWindowSettings& settings);
    // A large RDAP answer: read, rendered and read for the view by RdapWorker, its lines go into
    // the view in batches (Unit1Rdap.cpp).
    void ShowLargeRdapAnswer(rdap::TRdapAnswer answer);
};

extern TKelvaneForm* KelvaneForm;
