#pragma once
// The query history's file "Kelvane.HST", beside the server list's file. Its bytes: the line
// "Kelvane.HST 1" (the format and its version), then each query, most recent first, as typed, in
// UTF-8 (a query may hold characters code page 932 lacks); every line ends in CR LF. A file that is not exactly that (another program's file,
// a line break other than CR LF, a last line cut short, an empty query or one of
// TQueryHistory::MaxEntryBytes or more, more than TQueryHistory::MaxEntries queries) is damaged.
//
// A file that cannot be read, or is damaged, gives an empty history and is not written over by the
// history that this run collects: what it holds may still be the user's. Only clearing the history,
// which the user asks for in so many words, replaces it.

#include "UserStateFile.h"

#include <optional>
#include <string>
#include <vector>

// The file's bytes for `entries` (most recent first).
std::string HistoryFileBytes(const std::vector<std::string>& entries);
// The entries the bytes hold, or none when they are damaged.
std::optional<std::vector<std::string>> ParseHistoryFile(const std::string& bytes);

class THistoryFile {
  public:
    explicit THistoryFile(TUserStateFile file) : file_(std::move(file)) {}
    // "Kelvane.HST" beside the list file of `list`.
    static THistoryFile BesideList(const TServerListStore& list);

    const std::string& Path() const { return file_.Path(); }
    // The entries, most recent first: none from a missing, unreadable or damaged file. Only a
    // missing or well-read file may be saved over afterwards.
    std::vector<std::string> Load();
    bool Saves() const { return saves_; }
    // Writes `entries` when the last load allowed it; true when it wrote. Fails with the
    // framework's file exceptions.
    bool Save(const std::vector<std::string>& entries) const;
    // Writes an empty history whatever the last load found, and saves from then on.
    void SaveCleared();

  private:
    TUserStateFile file_;
    bool saves_ = true;
};
