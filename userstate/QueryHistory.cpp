/*
 * Keeps the entries, most recent first, and a walk through them given by at_ and draft_. Remember
 * and Clear reset at_. Older and Newer move at_ only while Following finds the box still showing
 * entries_[at_].
 */
#include "QueryHistory.h"

#include <algorithm>

TQueryHistory::TQueryHistory(std::vector<std::string> entries) {
    // Entries a file gives are taken as Remember would have left them: the first of equal ones.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        Remember(*it);
}

bool TQueryHistory::Remember(const std::string& query) {
    at_ = -1;
    if (query.empty() || query.size() >= MaxEntryBytes) return false;
    // A repeat of the newest entry changes nothing but still ends the walk.
    if (!entries_.empty() && entries_.front() == query) return false;
    const auto equal = std::find(entries_.begin(), entries_.end(), query);
    if (equal != entries_.end()) entries_.erase(equal);
    entries_.insert(entries_.begin(), query);
    // The 501st entry pushes out the oldest.
    if (entries_.size() > MaxEntries) entries_.resize(MaxEntries);
    return true;
}

void TQueryHistory::Clear() {
    entries_.clear();
    at_ = -1;
}

bool TQueryHistory::Following(const std::string& shown) const {
    return at_ >= 0 && static_cast<std::size_t>(at_) < entries_.size() &&
           entries_[static_cast<std::size_t>(at_)] == shown;
}

std::optional<std::string> TQueryHistory::Older(const std::string& shown) {
    if (!Following(shown)) {
        at_ = -1;
        draft_ = shown;
    }
    // With no entries, at_ + 1 is 0, so Older gives none but still keeps the draft.
    if (static_cast<std::size_t>(at_ + 1) >= entries_.size()) return std::nullopt;
    ++at_;
    return entries_[static_cast<std::size_t>(at_)];
}

std::optional<std::string> TQueryHistory::Newer(const std::string& shown) {
    if (!Following(shown)) {
        at_ = -1;
        return std::nullopt;
    }
    --at_;
    // Going from at_ 0 to -1 gives back the draft. The next Newer then finds no walk and gives
    // none.
    return at_ < 0 ? draft_ : entries_[static_cast<std::size_t>(at_)];
}
