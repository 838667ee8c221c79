#pragma once
// The queries the run command has sent, most recent first, each once, at most MaxEntries; and the
// walk through them that Up and Down make in the query box, as a shell's history does. It keeps no
// file (HistoryFile does) and knows nothing of the box: it is handed the box's text and gives the
// text to show.

#include <optional>
#include <string>
#include <vector>

class TQueryHistory {
  public:
    static constexpr std::size_t MaxEntries = 500;
    // A query this long or longer is sent but not remembered.
    static constexpr std::size_t MaxEntryBytes = 4096;

    TQueryHistory() = default;
    // `entries` most recent first, as HistoryFile reads them.
    explicit TQueryHistory(std::vector<std::string> entries);

    const std::vector<std::string>& Entries() const { return entries_; }

    // Puts `query` first; an equal entry further down goes, and the oldest beyond MaxEntries. An
    // empty query, or one of MaxEntryBytes or more, is not remembered. Ends a walk. True when the
    // entries changed.
    bool Remember(const std::string& query);
    // Forgets every entry and ends a walk.
    void Clear();

    // Up: the entry older than the one shown, given the box's text `shown`. The first Up keeps
    // `shown` as the draft that Down gives back at the end. None past the oldest entry. A box
    // whose text the user has changed since the walk showed it starts a new walk from there.
    std::optional<std::string> Older(const std::string& shown);
    // Down: the entry newer than the one shown, or the draft after the newest; none when no walk
    // is under way or the user has changed the text meanwhile (which ends the walk).
    std::optional<std::string> Newer(const std::string& shown);

  private:
    // The walk follows the box only while it still shows what the walk put there.
    bool Following(const std::string& shown) const;

    std::vector<std::string> entries_;
    int at_ = -1;       // the entry shown; -1 while the box shows the user's own text
    std::string draft_; // the user's own text when the walk began
};
