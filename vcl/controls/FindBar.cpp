#include "FindBar.h"

#include "Cp932.h"
#include "Memo.h"
#include "TextSearch.h"
#include "ViewLine.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShowEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTextBlock>
#include <QToolButton>
#include <algorithm>
#include <utility>

namespace {

// More highlights than a screen can hold are never needed; the cap bounds a window of tiny text.
constexpr int MaxHighlights = 4000;

// The button's picture comes with the bar's first showing (see TWidget::showEvent).
QToolButton* BarButton(QWidget* parent, const QString& tip) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setFocusPolicy(Qt::NoFocus); // the focus stays in the field
    return button;
}

} // namespace

class TFindBar::TWidget : public QWidget {
  public:
    explicit TWidget(TFindBar& owner) : owner_(owner) {
        // The bar never makes the window wider: a text view whose width changes lays out every
        // line of its text again, which for megabytes of answer holds the window for a second.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        auto* row = new QHBoxLayout(this);
        row->setSizeConstraint(QLayout::SetNoConstraint);
        row->setContentsMargins(4, 2, 4, 2);
        row->setSpacing(4);
        field = new QLineEdit(this);
        field->setFixedWidth(200);
        field->setAccessibleName(QStringLiteral(u"検索する文字列"));
        field->installEventFilter(this);
        previous = BarButton(this, QStringLiteral(u"前を検索 (Shift+F3)"));
        next = BarButton(this, QStringLiteral(u"次を検索 (F3)"));
        matchCase = new QCheckBox(QStringLiteral(u"大文字と小文字を区別"), this);
        matchCase->setFocusPolicy(Qt::NoFocus);
        count = new QLabel(this);
        count->setMinimumWidth(100);
        close = BarButton(this, QStringLiteral(u"閉じる (Esc)"));
        for (QWidget* part :
             std::initializer_list<QWidget*>{field, previous, next, matchCase, count})
            row->addWidget(part);
        row->addStretch(1);
        row->addWidget(close);
        findNext = new QShortcut(QKeySequence(Qt::Key_F3), this);
        findPrevious = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), this);
        hide();
    }

    QLineEdit* field;
    QToolButton* previous;
    QToolButton* next;
    QCheckBox* matchCase;
    QLabel* count;
    QToolButton* close;
    QShortcut* findNext; // in the whole window, while the bar shows
    QShortcut* findPrevious;

  protected:
    // The style's pictures are looked up (in the icon theme, on disk) when the bar first shows,
    // not while the window is made: the bar stays hidden until it is asked for.
    void showEvent(QShowEvent* event) override {
        if (!pictured_) {
            pictured_ = true;
            previous->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
            next->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
            close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
        }
        QWidget::showEvent(event);
    }
    // Esc anywhere in the bar closes it; the window sees no Esc of the bar's.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
            return owner_.Close();
        QWidget::keyPressEvent(event);
    }
    // Enter in the field finds the next occurrence, Shift+Enter the previous; Esc is the bar's.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != field || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (modifiers == Qt::ShiftModifier)
                owner_.FindPrevious();
            else if (modifiers == Qt::NoModifier)
                owner_.FindNext();
            return true;
        }
        if (key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
            owner_.Close();
            return true;
        }
        return false;
    }

  private:
    TFindBar& owner_;
    bool pictured_ = false;
};

TFindBar::TFindBar()
    : TControl(new TWidget(*this)), bar_(static_cast<TWidget*>(Widget())),
      watcher_(std::make_unique<QObject>()) {
    QObject::connect(bar_->field, &QLineEdit::textChanged, watcher_.get(), [this] { Restart(); });
    QObject::connect(bar_->matchCase, &QCheckBox::toggled, watcher_.get(), [this] { Restart(); });
    QObject::connect(bar_->next, &QToolButton::clicked, watcher_.get(), [this] { FindNext(); });
    QObject::connect(bar_->previous, &QToolButton::clicked, watcher_.get(),
                     [this] { FindPrevious(); });
    QObject::connect(bar_->close, &QToolButton::clicked, watcher_.get(), [this] { Close(); });
    QObject::connect(bar_->findNext, &QShortcut::activated, watcher_.get(), [this] { FindNext(); });
    QObject::connect(bar_->findPrevious, &QShortcut::activated, watcher_.get(),
                     [this] { FindPrevious(); });
}

TFindBar::~TFindBar() = default;

void TFindBar::SetView(TMemo* view) {
    view_ = view;
    QPlainTextEdit* edit = view->Edit();
    search_ = std::make_unique<TTextSearch>(edit, &TMemo::ContinuesLine);
    search_->OnProgress = [this] { Progress(); };
    QObject::connect(edit->verticalScrollBar(), &QScrollBar::valueChanged, watcher_.get(),
                     [this] { HighlightLater(); });
    QObject::connect(edit, &QPlainTextEdit::updateRequest, watcher_.get(),
                     [this](const QRect&, int) { HighlightLater(); });
}

void TFindBar::Open() {
    QPlainTextEdit* edit = view_->Edit();
    const QTextCursor caret = edit->textCursor();
    QString selected = caret.selectedText();
    if (caret.hasSelection() && !selected.contains(QChar::ParagraphSeparator))
        bar_->field->setText(selected.remove(QChar(BreakHere)));
    const bool wasOpen = IsOpen();
    bar_->show();
    bar_->field->setFocus(Qt::ShortcutFocusReason);
    bar_->field->selectAll();
    if (!wasOpen) Restart();
}

void TFindBar::Close() {
    if (!IsOpen()) return;
    bar_->hide();
    search_->Stop();
    HighlightLater();
    if (view_) view_->SetFocus();
}

bool TFindBar::IsOpen() const {
    return bar_->isVisible() || (!bar_->isHidden() && !bar_->window()->isVisible());
}

std::string TFindBar::Text() const {
    return ScreenToCp932(bar_->field->text());
}

void TFindBar::SetText(const std::string& text) {
    bar_->field->setText(Cp932ToScreen(text));
}

bool TFindBar::MatchCase() const {
    return bar_->matchCase->isChecked();
}

void TFindBar::SetMatchCase(bool on) {
    bar_->matchCase->setChecked(on);
}

int TFindBar::MatchCount() const {
    return search_ ? static_cast<int>(search_->Matches().size()) : 0;
}

int TFindBar::Current() const {
    return current_;
}

bool TFindBar::Searching() const {
    return search_ && !search_->Done();
}

std::string TFindBar::CountText() const {
    return ScreenToCp932(bar_->count->text());
}

// The search starts again from the top; the view goes to the first occurrence from where the
// current one (or the selection, or the caret) begins: typing on narrows the search there.
void TFindBar::Restart() {
    if (!search_) return;
    current_ = -1;
    currentStart_ = -1;
    if (!IsOpen()) {
        search_->Stop();
        return;
    }
    Pend(TPending::FirstFrom, view_->Edit()->textCursor().selectionStart());
    search_->Start(bar_->field->text(),
                   bar_->matchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

void TFindBar::Pend(TPending pending, int anchor) {
    pending_ = pending;
    anchor_ = anchor;
}

void TFindBar::Progress() {
    const auto& matches = search_->Matches();
    if (current_ >= static_cast<int>(matches.size())) current_ = -1;
    if (current_ < 0 && currentStart_ >= 0) { // the document changed: find it again
        const auto again =
            std::lower_bound(matches.begin(), matches.end(), currentStart_,
                             [](const TTextSearch::TMatch& m, int at) { return m.start < at; });
        if (again != matches.end() && again->start == currentStart_)
            current_ = static_cast<int>(again - matches.begin());
        else if (search_->Done())
            currentStart_ = -1;
    }
    if (pending_ == TPending::FirstFrom) {
        const auto first =
            std::lower_bound(matches.begin(), matches.end(), anchor_,
                             [](const TTextSearch::TMatch& m, int at) { return m.start < at; });
        if (first != matches.end())
            Select(static_cast<int>(first - matches.begin()));
        else if (search_->Done() && !matches.empty())
            Select(0);
    } else if (pending_ == TPending::Last && search_->Done() && !matches.empty()) {
        Select(static_cast<int>(matches.size()) - 1);
    }
    if (search_->Done()) pending_ = TPending::None;
    ShowCount();
    HighlightLater();
}

void TFindBar::FindNext() {
    if (!IsOpen() || !search_) return;
    const auto& matches = search_->Matches();
    const int count = static_cast<int>(matches.size());
    const int from = current_ >= 0 ? matches[static_cast<std::size_t>(current_)].end
                                   : view_->Edit()->textCursor().selectionEnd();
    if (current_ >= 0 && current_ + 1 < count) return Select(current_ + 1);
    Pend(TPending::FirstFrom, from);
    Progress();
}

void TFindBar::FindPrevious() {
    if (!IsOpen() || !search_) return;
    const auto& matches = search_->Matches();
    int before = current_ - 1;
    if (current_ < 0) {
        const int caret = view_->Edit()->textCursor().selectionStart();
        before = static_cast<int>(std::lower_bound(matches.begin(), matches.end(), caret,
                                                   [](const TTextSearch::TMatch& m, int at) {
                                                       return m.start < at;
                                                   }) -
                                  matches.begin()) -
                 1;
    }
    if (before >= 0) return Select(before);
    Pend(TPending::Last);
    Progress();
}

void TFindBar::Select(int index) {
    pending_ = TPending::None;
    current_ = index;
    const TTextSearch::TMatch match = search_->Matches()[static_cast<std::size_t>(index)];
    currentStart_ = match.start;
    QPlainTextEdit* edit = view_->Edit();
    QTextCursor cursor(edit->document());
    cursor.setPosition(match.start);
    cursor.setPosition(match.end, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    edit->ensureCursorVisible();
    ShowCount();
    HighlightLater();
}

void TFindBar::ShowCount() {
    if (search_->Pattern().isEmpty()) return bar_->count->clear();
    bar_->count->setText(QStringLiteral("%1 / %2%3")
                             .arg(current_ + 1)
                             .arg(search_->Matches().size())
                             .arg(search_->Done() ? QString() : QStringLiteral(u"…")));
}

// The view is told when the event loop next has its turn: a change of its document, which a
// scroll or a repaint may come from, must not see the highlights change in its middle (the view
// forgets their cursors while the document may still hold them).
void TFindBar::HighlightLater() {
    if (std::exchange(highlightPending_, true)) return;
    QMetaObject::invokeMethod(
        watcher_.get(),
        [this] {
            highlightPending_ = false;
            Highlight();
        },
        Qt::QueuedConnection);
}

// Only the occurrences in sight are highlighted: the view would otherwise go through every one of
// them for each line it paints.
void TFindBar::Highlight() {
    if (!search_) return;
    QPlainTextEdit* edit = view_->Edit();
    const auto& matches = search_->Matches();
    int first = 0, last = 0;
    if (IsOpen() && !matches.empty()) {
        const int top = edit->cursorForPosition(QPoint(0, 0)).position();
        const QTextBlock bottomBlock =
            edit->cursorForPosition(QPoint(edit->viewport()->width(), edit->viewport()->height()))
                .block();
        const int bottom = bottomBlock.position() + bottomBlock.length();
        auto byEnd = [](const TTextSearch::TMatch& m, int at) { return m.end <= at; };
        auto byStart = [](const TTextSearch::TMatch& m, int at) { return m.start < at; };
        first = static_cast<int>(std::lower_bound(matches.begin(), matches.end(), top, byEnd) -
                                 matches.begin());
        last = static_cast<int>(std::lower_bound(matches.begin(), matches.end(), bottom, byStart) -
                                matches.begin());
        last = std::min(last, first + MaxHighlights);
    }
    std::vector<TTextSearch::TMatch> inSight(matches.begin() + first, matches.begin() + last);
    const int current = current_ >= first && current_ < last ? current_ - first : -1;
    if (inSight == shown_ && current == shownCurrent_) return;
    shown_ = std::move(inSight);
    shownCurrent_ = current;
    QList<QTextEdit::ExtraSelection> selections;
    QTextCharFormat other, now;
    other.setBackground(QColor(0xFF, 0xEE, 0x58));
    now.setBackground(QColor(0xFF, 0x96, 0x32));
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        QTextCursor cursor(edit->document());
        cursor.setPosition(shown_[i].start);
        cursor.setPosition(shown_[i].end, QTextCursor::KeepAnchor);
        selections.append({cursor, static_cast<int>(i) == current ? now : other});
    }
    edit->setExtraSelections(selections);
}
