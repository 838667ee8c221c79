/*
 * Turns the query history into the file's bytes and back, and decides whether a run may write over
 * the file. HistoryFileBytes writes the signature line, then each entry, each followed by CR LF;
 * ParseHistoryFile undoes that and refuses anything else. THistoryFile::Load sets saves_ from what
 * it found, and Save writes only while saves_ allows it. SaveCleared writes an empty history
 * whatever Load found. saves_ starts true, so Save writes even before any Load.
 */
#include "HistoryFile.h"

#include "QueryHistory.h"

namespace {

constexpr std::string_view Signature = "Kelvane.HST 1";

} // namespace

std::string HistoryFileBytes(const std::vector<std::string>& entries) {
    std::string bytes(Signature);
    bytes += "\r\n";
    for (const std::string& entry : entries)
        bytes.append(entry).append("\r\n");
    return bytes;
}

// Every line ends in CR LF, and no CR or LF stands anywhere else.
std::optional<std::vector<std::string>> ParseHistoryFile(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", at);
        // find_first_of stops at either CR or LF, so a lone LF, a CR without LF, or a last line
        // without a break fails here. For "a\n", end is 1 and "\n" is not "\r\n".
        if (end == std::string::npos || bytes.compare(end, 2, "\r\n") != 0) return std::nullopt;
        lines.emplace_back(bytes, at, end - at);
        at = end + 2;
    }
    // Empty bytes give no lines, so an empty file counts as damaged too.
    if (lines.empty() || lines.front() != Signature) return std::nullopt;
    lines.erase(lines.begin());
    if (lines.size() > TQueryHistory::MaxEntries) return std::nullopt;
    // These limits are the ones TQueryHistory::Remember uses, so a sound file holds only entries
    // it could have kept.
    for (const std::string& line : lines)
        if (line.empty() || line.size() >= TQueryHistory::MaxEntryBytes) return std::nullopt;
    return lines;
}

THistoryFile THistoryFile::BesideList(const TServerListStore& list) {
    return THistoryFile(TUserStateFile::BesideList(list, "Kelvane.HST"));
}

std::vector<std::string> THistoryFile::Load() {
    std::string bytes;
    switch (file_.Read(bytes)) {
    case TUserStateFile::TRead::Missing:
        saves_ = true;
        return {};
    case TUserStateFile::TRead::Unreadable:
        saves_ = false;
        return {};
    case TUserStateFile::TRead::Read:
        break;
    }
    std::optional<std::vector<std::string>> entries = ParseHistoryFile(bytes);
    // A damaged file is kept as it is, since it may still be the user's.
    saves_ = entries.has_value();
    return entries ? std::move(*entries) : std::vector<std::string>();
}

bool THistoryFile::Save(const std::vector<std::string>& entries) const {
    if (!saves_) return false;
    file_.Write(HistoryFileBytes(entries));
    return true;
}

void THistoryFile::SaveCleared() {
    file_.Write(HistoryFileBytes({}));
    saves_ = true;
}
