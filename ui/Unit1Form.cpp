// The main window's form description: every component with its settings, in declaration order,
// and the handlers bound to their events. Places are client-area pixels at 96 pixels per inch.

#include "Application.h"
#include "Images.h"
#include "ProgramVersion.h"
#include "SjisText.h"
#include "Unit1.h"

namespace {

// A new font on each call, used for the application, the window and the font dialog's starting
// font, so the dialog first offers the font the text view starts in.
TFont WindowFont() {
    return {SjisText("ＭＳ Ｐゴシック"), -12, {}, clWindowText, SHIFTJIS_CHARSET};
}

// The settings every action of the list has.
void SetUpAction(TAction* action, const char* category, const char* caption, const char* hint,
                 int imageIndex, TShortCut shortCut) {
    // Category, caption and hint all pass through SjisText, so callers give UTF-8 literals, as
    // every caption in this file is.
    action->Category = SjisText(category);
    action->SetCaption(SjisText(caption));
    action->SetHint(SjisText(hint));
    // The index counts into ALIL, which the action list, the menu and the image-showing tool bars
    // share.
    action->SetImageIndex(imageIndex);
    action->SetShortCut(shortCut);
}

} // namespace

// Order matters here: ALIL is filled before anything takes its pictures, and each action exists
// before the menu items and buttons that take it. The menus get their entries only at the end,
// once every item has been made. Every handler is bound to this window with std::bind, with the
// event's arguments as placeholders.
void TKelvaneForm::CreateComponents() {
    using namespace std::placeholders;
    SetCaption("Kelvane ver3");
    SetClientSize(477, 332); // the frame makes it 485 x 359 outside
    SetPlace(262, 107);
    SetBorderStyle(TFormBorderStyle::Sizeable);
    SetColor(clBtnFace);
    // The window's font is the program's: its controls are made in it, and its menus and dialogs
    // show in it.
    Application->SetFont(WindowFont());
    SetFont(WindowFont());
    SetIcon(IconPicture);

    // The menus drop down from the buttons of ToolBar3: the window has no menu bar.
    MainMenu1 = Make<TMainMenu>();
    // The three menus start empty; their entries are added near the end of this method.
    File1 = Make<TMenuItem>();
    File1->SetCaption(SjisText("ファイル(&F)"));
    Edit1 = Make<TMenuItem>();
    Edit1->SetCaption(SjisText("編集(&E)"));
    Help1 = Make<TMenuItem>();
    Help1->SetCaption(SjisText("ヘルプ(&H)"));

    AL = Make<TActionList>(this);
    ALIL = Make<TImageList>();
    // Pictures go in the order of ImageListPictures, so every image index below is a position in
    // it; reordering that list changes the pictures of buttons and actions alike.
    for (const TPictureDrawings& picture : ImageListPictures)
        ALIL->Add(picture);
    AL->SetImages(ALIL);
    MainMenu1->SetImages(ALIL);

    EditCopy1 = Make<TEditCopy>();
    SetUpAction(EditCopy1, "編集", "コピー(&C)", "コピー", 0, 16451); // Ctrl+C
    EditCut1 = Make<TEditCut>();
    SetUpAction(EditCut1, "編集", "切り取り(&T)", "切り取り", 1, 16472); // Ctrl+X
    EditDelete1 = Make<TEditDelete>();
    SetUpAction(EditDelete1, "編集", "削除(&D)", "", 2, 46); // Del
    EditPaste1 = Make<TEditPaste>();
    SetUpAction(EditPaste1, "編集", "貼り付け(&P)", "貼り付け", 3, 16470); // Ctrl+V
    EditSelectAll1 = Make<TEditSelectAll>();
    SetUpAction(EditSelectAll1, "編集", "すべてを選択(&A)", "", -1, 0);
    EditUndo1 = Make<TEditUndo>();
    SetUpAction(EditUndo1, "編集", "元に戻す(&U)", "", 4, 32776); // Alt+BkSp

    Cut1 = Make<TMenuItem>();
    // These entries take what they show from their actions, so a caption or key is changed in the
    // SetUpAction call above, not here.
    Cut1->SetAction(EditCut1);
    Copy1 = Make<TMenuItem>();
    Copy1->SetAction(EditCopy1);
    Paste1 = Make<TMenuItem>();
    Paste1->SetAction(EditPaste1);
    Delete1 = Make<TMenuItem>();
    Delete1->SetAction(EditDelete1);
    A1 = Make<TMenuItem>();
    A1->SetAction(EditSelectAll1);

    VerInfo = Make<TAction>();
    SetUpAction(VerInfo, "ヘルプ", "バージョン情報", "", -1, 0);
    // Unlike the edit actions, which get no handler here, VerInfo and Exit run handlers of this
    // window.
    VerInfo->OnExecute = std::bind(&TKelvaneForm::VerInfoExecute, this, _1);
    About1 = Make<TMenuItem>();
    About1->SetAction(VerInfo);

    Exit = Make<TAction>();
    SetUpAction(Exit, "ファイル", "終了(&X)", "", -1, 0);
    Exit->OnExecute = std::bind(&TKelvaneForm::ExitExecute, this, _1);

    Info = Make<TMemo>();
    // The first start's layout: 56 is the control bar's height, and 56 + 256 = 312 is where the
    // status bar begins, whose 20 pixels end at the client height of 332.
    Info->SetBounds(0, 56, 477, 256);
    Info->SetText("Kelvane\r\n");
    Info->SetAccessibleName(SjisText("結果"));

    Sb = Make<TStatusBar>();
    Sb->SetBounds(0, 312, 477, 20);
    Sb->SetAccessibleName(SjisText("状態"));

    ControlBar1 = Make<TControlBar>();
    // As wide as the client area; the places given to AddBand below repeat each band's own bounds.
    ControlBar1->SetBounds(0, 0, 477, 56);

    ToolBar1 = Make<TToolBar>();
    ToolBar1->SetImages(ALIL);
    ToolBar1->SetBounds(224, 2, 186, 22);
    ServerList = Make<TComboBox>();
    // 129 wide, then the 8-pixel separator ToolButton3 at 129, so ToolButton1 starts at 137 and
    // ToolButton2 at 137 + 23 = 160, ending at 183 inside the bar's 186.
    ServerList->SetBounds(0, 1, 129, 20);
    // The box's text until the user picks or types another; the run command reads whatever the
    // text is when it runs.
    ServerList->SetText("whois.jprs.jp");
    ServerList->SetAccessibleName(SjisText("サーバー"));
    ToolBar1->Add(ServerList);
    ToolButton1 = Make<TToolButton>();
    ToolButton1->SetBounds(137, 0, 23, 22);
    ToolButton1->SetImageIndex(6);
    ToolButton1->SetHint(SjisText("サーバー追加"));
    ToolButton1->SetShowHint(true);
    ToolButton1->OnClick = std::bind(&TKelvaneForm::ToolButton1Click, this, _1);
    ToolBar1->Add(ToolButton1);
    ToolButton2 = Make<TToolButton>();
    ToolButton2->SetBounds(160, 0, 23, 22);
    ToolButton2->SetImageIndex(2);
    ToolButton2->SetHint(SjisText("サーバー削除"));
    ToolButton2->SetShowHint(true);
    ToolButton2->OnClick = std::bind(&TKelvaneForm::ToolButton2Click, this, _1);
    ToolBar1->Add(ToolButton2);
    ToolButton3 = Make<TToolButton>();
    ToolButton3->SetBounds(129, 0, 8, 22);
    ToolButton3->SetStyle(TToolButtonStyle::Separator, 8);
    ToolBar1->Add(ToolButton3);
    ControlBar1->AddBand(ToolBar1, 224, 2);

    // The edit buttons take picture, state and command from their actions; their hints stay
    // unseen.
    ToolBar2 = Make<TToolBar>();
    ToolBar2->SetImages(ALIL);
    // Buttons at 0, 23, 46 and 69, then the separator ToolButton12 at 92 and ToolButton13 at 100,
    // both made further down, end at 123 within these 129 pixels.
    ToolBar2->SetBounds(319, 28, 129, 22);
    ToolButton4 = Make<TToolButton>();
    ToolButton4->SetBounds(0, 0, 23, 22);
    ToolButton4->SetAction(EditCut1);
    ToolBar2->Add(ToolButton4);
    ToolButton5 = Make<TToolButton>();
    ToolButton5->SetBounds(23, 0, 23, 22);
    ToolButton5->SetAction(EditCopy1);
    ToolBar2->Add(ToolButton5);
    ToolButton6 = Make<TToolButton>();
    ToolButton6->SetBounds(46, 0, 23, 22);
    ToolButton6->SetAction(EditPaste1);
    ToolBar2->Add(ToolButton6);
    ToolButton7 = Make<TToolButton>();
    ToolButton7->SetBounds(69, 0, 23, 22);
    ToolButton7->SetAction(EditDelete1);
    ToolBar2->Add(ToolButton7);

    ToolBar3 = Make<TToolBar>();
    ToolBar3->SetBounds(11, 2, 200, 22);
    ToolBar3->SetShowCaptions(true);
    ToolButton8 = Make<TToolButton>();
    ToolButton8->SetBounds(0, 0, 67, 20); // sized to its caption
    ToolButton8->SetCaption(SjisText("ファイル(&F)"));
    // ToolBar3 is the only bar given no image list and shows captions instead; each of its buttons
    // drops down one menu.
    ToolButton8->SetMenuItem(File1);
    ToolBar3->Add(ToolButton8);
    ToolButton9 = Make<TToolButton>();
    // Each button begins where the one before ends: 0 + 67 = 67, 67 + 50 = 117, and 117 + 63 = 180
    // within the bar's 200.
    ToolButton9->SetBounds(67, 0, 50, 20);
    ToolButton9->SetCaption(SjisText("編集(&E)"));
    ToolButton9->SetMenuItem(Edit1);
    ToolBar3->Add(ToolButton9);
    ToolButton10 = Make<TToolButton>();
    ToolButton10->SetBounds(117, 0, 63, 20);
    ToolButton10->SetCaption(SjisText("ヘルプ(&H)"));
    ToolButton10->SetMenuItem(Help1);
    ToolBar3->Add(ToolButton10);
    ControlBar1->AddBand(ToolBar3, 11, 2);

    Exit1 = Make<TMenuItem>();
    Exit1->SetAction(Exit);

    CS = Make<TClientSocket>();
    // Non-blocking, so SetActive returns at once and the exchange goes on through the handlers
    // bound below: CSLookup, then CSConnect sends the query, CSRead takes each arrival and
    // CSDisconnect ends the answer.
    CS->ClientType = ctNonBlocking;
    CS->OnLookup = std::bind(&TKelvaneForm::CSLookup, this, _1, _2);
    CS->OnConnecting = std::bind(&TKelvaneForm::CSConnecting, this, _1, _2);
    CS->OnConnect = std::bind(&TKelvaneForm::CSConnect, this, _1, _2);
    CS->OnDisconnect = std::bind(&TKelvaneForm::CSDisconnect, this, _1, _2);
    CS->OnRead = std::bind(&TKelvaneForm::CSRead, this, _1, _2);
    CS->OnError = std::bind(&TKelvaneForm::CSError, this, _1, _2, _3, _4);
    CS->OnFailure = std::bind(&TKelvaneForm::CSFailure, this, _1, _2);

    ToolBar4 = Make<TToolBar>();
    ToolBar4->SetImages(ALIL);
    // The query box runs from 11 to 11 + 254 = 265, so this run button's band starts 13 pixels
    // after it.
    ToolBar4->SetBounds(278, 28, 28, 22);
    ToolButton11 = Make<TToolButton>();
    ToolButton11->SetBounds(0, 0, 23, 22);
    ToolButton11->SetImageIndex(7);
    ToolButton11->SetHint(SjisText("実行"));
    ToolButton11->SetShowHint(true);
    ToolButton11->OnClick = std::bind(&TKelvaneForm::ToolButton11Click, this, _1);
    ToolBar4->Add(ToolButton11);

    InputData = Make<TEdit>();
    InputData->SetBounds(11, 28, 254, 22);
    InputData->SetHint(SjisText("検索データ"));
    InputData->SetShowHint(true);
    InputData->OnKeyPress = std::bind(&TKelvaneForm::InputDataKeyPress, this, _1, _2);
    ControlBar1->AddBand(InputData, 11, 28);
    ControlBar1->AddBand(ToolBar4, 278, 28);

    SD = Make<TSaveDialog>();
    // The extension added to a name typed without one; OverwritePrompt asks before an existing
    // file is replaced.
    SD->DefaultExt = "txt";
    SD->OverwritePrompt = true;

    SaveFileAs = Make<TAction>();
    SetUpAction(SaveFileAs, "ファイル", "名前をつけて保存(&A)", "", -1, 0);
    SaveFileAs->OnExecute = std::bind(&TKelvaneForm::SaveFileAsExecute, this, _1);
    SaveAs1 = Make<TMenuItem>();
    SaveAs1->SetAction(SaveFileAs);
    N1 = Make<TMenuItem>();
    N1->SetCaption("-");

    FD = Make<TFontDialog>();
    FD->Font = WindowFont();
    FD->Effects = true;

    N2 = Make<TMenuItem>();
    N2->SetCaption("-");
    F1 = Make<TMenuItem>();
    F1->SetCaption(SjisText("フォント変更(&F)"));
    // F1 has no action: its handler is bound directly, and it gets no shortcut and no picture.
    F1->OnClick = std::bind(&TKelvaneForm::F1Click, this, _1);

    ToolButton12 = Make<TToolButton>();
    ToolButton12->SetBounds(92, 0, 8, 22);
    ToolButton12->SetStyle(TToolButtonStyle::Separator, 8);
    // ToolBar2's band is added only after its last two buttons exist.
    ToolBar2->Add(ToolButton12);
    ToolButton13 = Make<TToolButton>();
    ToolButton13->SetBounds(100, 0, 23, 22);
    ToolButton13->SetImageIndex(8);
    ToolButton13->SetHint(SjisText("クリア"));
    ToolButton13->SetShowHint(true);
    ToolButton13->OnClick = std::bind(&TKelvaneForm::ToolButton13Click, this, _1);
    ToolBar2->Add(ToolButton13);
    ControlBar1->AddBand(ToolBar2, 319, 28);

    // Esc, or the File menu's first entry, stops the lookup in progress.
    StopLookup = Make<TAction>();
    SetUpAction(StopLookup, "ファイル", "中止(&S)", "", -1, 27); // Esc
    StopLookup->OnExecute = std::bind(&TKelvaneForm::StopLookupExecute, this, _1);
    // OnUpdate keeps the action enabled only while InProgress is true and the find bar is closed,
    // so Esc reaches the bar when it is open.
    StopLookup->OnUpdate = std::bind(&TKelvaneForm::StopLookupUpdate, this, _1);
    Stop1 = Make<TMenuItem>();
    Stop1->SetAction(StopLookup);
    N4 = Make<TMenuItem>();
    N4->SetCaption("-");

    // The query history: the query box's keys, its completion list, the File menu's entry.
    InputData->OnKeyDown = std::bind(&TKelvaneForm::InputDataKeyDown, this, _1, _2);
    ClearHistory1 = Make<TMenuItem>();
    ClearHistory1->SetCaption(SjisText("履歴を消去"));
    ClearHistory1->OnClick = std::bind(&TKelvaneForm::ClearHistory1Click, this, _1);

    // Find in the answer: the action (Ctrl+F is no other action's key), its entry in the Edit menu,
    // and the bar under the text view, hidden until it is asked for.
    FindText = Make<TAction>();
    SetUpAction(FindText, "編集", "検索(&F)...", "検索", 9, 16454); // Ctrl+F
    FindText->OnExecute = std::bind(&TKelvaneForm::FindTextExecute, this, _1);
    N3 = Make<TMenuItem>();
    N3->SetCaption("-");
    Find1 = Make<TMenuItem>();
    Find1->SetAction(FindText);
    FindBar1 = Make<TFindBar>();
    FindBar1->SetView(Info);
    FindBar1->SetAccessibleName(SjisText("検索"));
    Align(FindBar1, TAlign::Bottom); // below the text view, above the status bar

    // The action list in its order, the menus with their entries.
    for (TAction* action : std::initializer_list<TAction*>{
             EditCopy1, EditCut1, EditDelete1, EditPaste1, EditSelectAll1, EditUndo1, VerInfo, Exit,
             SaveFileAs, StopLookup, FindText})
        AL->Add(action);
    // Stop1 first, then N4's separator, Save As and the history's entry, then N1's separator
    // before Exit1.
    for (TMenuItem* entry : {Stop1, N4, SaveAs1, ClearHistory1, N1, Exit1})
        File1->Add(entry);
    for (TMenuItem* entry : {Cut1, Copy1, Paste1, Delete1, A1, N3, Find1, N2, F1})
        Edit1->Add(entry);
    Help1->Add(About1);
    // Only now, with their entries in place, do the three menus join MainMenu1.
    for (TMenuItem* item : {File1, Edit1, Help1})
        MainMenu1->Add(item);

    // RDAP beside port 43: the lookup's HTTPS client, and the one that refreshes IANA's files.
    RdapClient = Make<THttpClient>();
    // RDAP servers are asked for their own JSON media type; BootstrapClient below asks for
    // application/json.
    RdapClient->Accept = "application/rdap+json";
    // KELVANE_VERSION joins the literal before it by adjacent-literal concatenation, so it must
    // expand to a string literal.
    RdapClient->UserAgent = "Kelvane/" KELVANE_VERSION;
    RdapClient->BodyRoom = rdap::JsonPadding; // the JSON reader reads the body where it is
    // Only RdapClient has lookup and connect handlers; BootstrapClient's refreshes report only
    // their end or error.
    RdapClient->OnLookup = std::bind(&TKelvaneForm::RdapClientLookup, this, _1);
    RdapClient->OnConnect = std::bind(&TKelvaneForm::RdapClientConnect, this, _1, _2);
    RdapClient->OnDone = std::bind(&TKelvaneForm::RdapClientDone, this, _1, _2);
    RdapClient->OnError = std::bind(&TKelvaneForm::RdapClientError, this, _1, _2);
    BootstrapClient = Make<THttpClient>();
    BootstrapClient->Accept = "application/json";
    BootstrapClient->UserAgent = "Kelvane/" KELVANE_VERSION;
    BootstrapClient->OnDone = std::bind(&TKelvaneForm::BootstrapClientDone, this, _1, _2);
    BootstrapClient->OnError = std::bind(&TKelvaneForm::BootstrapClientError, this, _1, _2);
    // A large RDAP answer is read and rendered away from the window's thread.
    RdapWorker = Make<TWorker>();

    // Aligned last, after every band and FindBar1 are in place: ControlBar1 takes the top, Sb the
    // bottom, and Info whatever is left.
    Align(ControlBar1, TAlign::Top);
    Align(Info, TAlign::Client);
    Align(Sb, TAlign::Bottom);
    SetTabOrder({Info, ServerList, InputData});
    Info->SetFocus();
}
