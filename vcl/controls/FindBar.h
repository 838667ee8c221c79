#pragma once
// The find bar under a text view: a text field, buttons for the previous and the next occurrence,
// a box for matching letter case and the count of occurrences ("3 / 17"). Every occurrence in
// sight is highlighted as the user types, the current one is selected in the view; Enter and F3 go
// to the next, Shift+Enter and Shift+F3 to the previous, round from the end to the start; Esc,
// while the focus is in the bar, closes it and gives the focus back to the view. Letter case is
// ignored unless the box asks for it. The search runs in slices (TextSearch), so a long answer
// never holds the window.

#include "Control.h"
#include "TextSearch.h"

#include <memory>
#include <string>
#include <vector>

class TMemo;

class TFindBar : public TControl {
  public:
    TFindBar();
    ~TFindBar() override;

    // The view it searches; set it once, before the bar is opened.
    void SetView(TMemo* view);

    // Shows the bar (hidden at first) with the focus in its field and the field's text selected; a
    // selection within one line of the view becomes the text to find.
    void Open();
    // Hides the bar, takes the highlights away and gives the focus to the view.
    void Close();
    bool IsOpen() const;

    // Selects the next (previous) occurrence after (before) the current one or the caret, going
    // round at the end (start).
    void FindNext();
    void FindPrevious();

    // The text to find, and whether letter case must match, as the field and the box hold them.
    std::string Text() const;
    void SetText(const std::string& text);
    bool MatchCase() const;
    void SetMatchCase(bool on);

    // What was found so far, and the current occurrence (from 0; -1 for none).
    int MatchCount() const;
    int Current() const;
    // True while the search goes on.
    bool Searching() const;
    // The count as shown, "3 / 17" (Text).
    std::string CountText() const;

  private:
    class TWidget;
    void Restart();
    void Progress();
    void Select(int index);
    void Highlight();
    void HighlightLater();
    void ShowCount();

    TWidget* bar_;
    TMemo* view_ = nullptr;
    std::unique_ptr<TTextSearch> search_;
    std::unique_ptr<QObject> watcher_; // the context of the connections to the view
    // An occurrence to select once the search has found it: the first from `anchor_` on (round to
    // the first of all at the end), or the last of all.
    enum class TPending { None, FirstFrom, Last };
    void Pend(TPending pending, int anchor = 0);

    int current_ = -1;
    int currentStart_ = -1; // the current occurrence's place, found again after a change
    TPending pending_ = TPending::None;
    int anchor_ = 0;
    // The highlighted occurrences and the current one among them, to spare needless repaints.
    std::vector<TTextSearch::TMatch> shown_;
    int shownCurrent_ = -1;
    bool highlightPending_ = false;
};
