#pragma once
// Finds every place a text occurs in a text view's document, as the view shows it, a slice of a
// few milliseconds at a time, so that a search through megabytes of answer never holds the window:
// between slices the event loop has its turn. The view's breaks in long words (BreakHere) are no
// part of the text, and a line the view holds in several blocks is searched as one. Occurrences do
// not overlap. When the document changes, the search goes on from the line the change began in.
// Showing what it found is its user's business.

#include <QString>
#include <QTextBlock>
#include <functional>
#include <memory>
#include <vector>

class QPlainTextEdit;
class QTimer;

class TTextSearch {
  public:
    // The longest a slice runs before the event loop gets its turn again.
    static constexpr int SliceMilliseconds = 8;

    struct TMatch {
        int start; // document positions; `end` is past the last character
        int end;
        bool operator==(const TMatch&) const = default;
    };
    // Whether a block goes on with the line of the block before it.
    using TContinues = std::function<bool(const QTextBlock&)>;

    TTextSearch(QPlainTextEdit* view, TContinues continues);
    ~TTextSearch();
    TTextSearch(const TTextSearch&) = delete;
    TTextSearch& operator=(const TTextSearch&) = delete;

    // Starts looking for `pattern` from the top; an empty pattern finds nothing and stops.
    void Start(const QString& pattern, Qt::CaseSensitivity caseSensitivity);
    // Ends the search and forgets what it found.
    void Stop() { Start({}, caseSensitivity_); }
    const QString& Pattern() const { return pattern_; }

    // The occurrences found so far, in document order.
    const std::vector<TMatch>& Matches() const { return matches_; }
    // True once the whole document has been searched (and while there is nothing to look for).
    bool Done() const { return nextAt_ < 0; }
    // Runs the slices left at once, without the event loop (for a caller that must know now).
    void Finish();

    // After each slice (a change of the document that puts the search back is told by the next).
    std::function<void()> OnProgress;

  private:
    void Slice();
    // Searches block after block from nextAt_ for up to `milliseconds`.
    void Run(qint64 milliseconds);
    void Search(const QTextBlock& block);
    void Found(int start, int end);
    void DocumentChanged(int position);
    void Schedule();

    QPlainTextEdit* view_;
    TContinues continues_;
    std::unique_ptr<QTimer> timer_;
    std::unique_ptr<QObject> watcher_; // the context of the connection to the document
    QString pattern_;
    Qt::CaseSensitivity caseSensitivity_ = Qt::CaseInsensitive;
    std::vector<TMatch> matches_;
    // Where the block the next slice begins with starts; -1 when done. A place, not the block: a
    // change of the document may take the block away.
    int nextAt_ = -1;
    // The end of the line searched so far that a match may begin in (the pattern's length less
    // one character), with each character's document position.
    QString carry_;
    std::vector<int> carryAt_;
    int lastEnd_ = 0; // where the last occurrence ended: the next begins there or after
};
