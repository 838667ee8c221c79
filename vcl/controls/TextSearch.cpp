#include "TextSearch.h"

#include "ViewLine.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <limits>

TTextSearch::TTextSearch(QPlainTextEdit* view, TContinues continues)
    : view_(view), continues_(std::move(continues)), timer_(std::make_unique<QTimer>()),
      watcher_(std::make_unique<QObject>()) {
    timer_->setSingleShot(true);
    timer_->setInterval(0);
    QObject::connect(timer_.get(), &QTimer::timeout, watcher_.get(), [this] { Slice(); });
    QObject::connect(view_->document(), &QTextDocument::contentsChange, watcher_.get(),
                     [this](int position, int, int) { DocumentChanged(position); });
}

TTextSearch::~TTextSearch() = default;

void TTextSearch::Start(const QString& pattern, Qt::CaseSensitivity caseSensitivity) {
    pattern_ = pattern;
    pattern_.remove(QChar(BreakHere));
    caseSensitivity_ = caseSensitivity;
    matches_.clear();
    carry_.clear();
    carryAt_.clear();
    lastEnd_ = 0;
    nextAt_ = pattern_.isEmpty() ? -1 : 0;
    timer_->stop();
    Schedule();
}

void TTextSearch::Schedule() {
    if (nextAt_ >= 0 && !timer_->isActive()) timer_->start();
}

void TTextSearch::Finish() {
    timer_->stop();
    Run(std::numeric_limits<qint64>::max());
    if (OnProgress) OnProgress();
}

void TTextSearch::Slice() {
    Run(SliceMilliseconds);
    Schedule();
    if (OnProgress) OnProgress();
}

void TTextSearch::Run(qint64 milliseconds) {
    QElapsedTimer clock;
    clock.start();
    QTextBlock block = view_->document()->findBlock(nextAt_);
    while (block.isValid() && clock.elapsed() < milliseconds) {
        Search(block);
        block = block.next();
    }
    nextAt_ = block.isValid() ? block.position() : -1;
}

// A block that goes on with a line is searched after the end of the line before it (the carry),
// so that an occurrence across the two is found; one that lies wholly in the carry was found
// with the block before.
void TTextSearch::Search(const QTextBlock& block) {
    if (!continues_(block)) {
        carry_.clear();
        carryAt_.clear();
    }
    const QString text = block.text();
    const int base = block.position();
    const qsizetype n = pattern_.size();
    if (carry_.isEmpty() && !text.contains(QChar(BreakHere))) {
        for (qsizetype at = text.indexOf(pattern_, 0, caseSensitivity_); at >= 0;
             at = text.indexOf(pattern_, at + n, caseSensitivity_))
            Found(base + static_cast<int>(at), base + static_cast<int>(at + n));
        if (n > 1 && !text.isEmpty()) {
            const qsizetype keep = std::min(n - 1, text.size());
            carry_ = text.right(keep);
            for (qsizetype i = text.size() - keep; i < text.size(); ++i)
                carryAt_.push_back(base + static_cast<int>(i));
        }
        return;
    }
    QString line = carry_;
    std::vector<int> at = carryAt_;
    line.reserve(carry_.size() + text.size());
    at.reserve(static_cast<std::size_t>(line.capacity()));
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) != QChar(BreakHere)) {
            line += text.at(i);
            at.push_back(base + static_cast<int>(i));
        }
    const qsizetype carried = carry_.size();
    for (qsizetype hit = line.indexOf(pattern_, 0, caseSensitivity_); hit >= 0;
         hit = line.indexOf(pattern_, hit + 1, caseSensitivity_))
        if (hit + n > carried)
            Found(at[static_cast<std::size_t>(hit)], at[static_cast<std::size_t>(hit + n - 1)] + 1);
    const qsizetype keep = std::min(n - 1, line.size());
    carry_ = line.right(keep);
    carryAt_.assign(at.end() - keep, at.end());
}

void TTextSearch::Found(int start, int end) {
    if (start < lastEnd_) return; // it overlaps the one before
    matches_.push_back({start, end});
    lastEnd_ = end;
}

// What was found before the changed line stands; the rest is searched again from the line's
// beginning, or from where the search had got to if that comes first.
void TTextSearch::DocumentChanged(int position) {
    if (pattern_.isEmpty()) return;
    QTextDocument* doc = view_->document();
    QTextBlock block = doc->findBlock(position);
    if (!block.isValid()) block = doc->lastBlock();
    while (block.previous().isValid() && continues_(block))
        block = block.previous();
    const int lineStart = block.position();
    if (nextAt_ >= 0 && nextAt_ <= lineStart) return Schedule(); // it has not got there yet
    matches_.erase(std::lower_bound(matches_.begin(), matches_.end(), lineStart,
                                    [](const TMatch& m, int p) { return m.start < p; }),
                   matches_.end());
    carry_.clear();
    carryAt_.clear();
    lastEnd_ = lineStart;
    nextAt_ = lineStart;
    Schedule(); // its user hears of it from the next slice, not in the middle of the change
}
