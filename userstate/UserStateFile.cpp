/*
 * Locates a file in the list file's folder, then reads it or replaces it. Read runs stat first,
 * which tells a missing file from one that is there but is no regular file or cannot be read,
 * before ReadFileShared is tried. Write makes the folder only where the list store makes its own.
 */
#include "UserStateFile.h"

#include "Exception.h"
#include "FileUtils.h"
#include "ServerListStore.h"

#include <cerrno>
#include <sys/stat.h>

TUserStateFile TUserStateFile::BesideList(const TServerListStore& list, const std::string& name) {
    return TUserStateFile(ExtractFilePath(list.Path()) + name, list.MakesFolder());
}

TUserStateFile::TRead TUserStateFile::Read(std::string& bytes) const {
    bytes.clear();
    struct stat st {};
    // Only ENOENT counts as missing; any other stat failure, such as no access along the path,
    // counts as unreadable.
    if (stat(path_.c_str(), &st) != 0) return errno == ENOENT ? TRead::Missing : TRead::Unreadable;
    if (!S_ISREG(st.st_mode))
        return TRead::Unreadable; // a folder of that name is no file to replace
    try {
        bytes = ReadFileShared(path_);
        return TRead::Read;
    } catch (const Exception&) {
        bytes.clear();
        return TRead::Unreadable;
    }
}

void TUserStateFile::Write(const std::string& bytes) const {
    if (makesFolder_) ForceDirectories(ExtractFilePath(path_));
    WriteFileReplacing(path_, bytes);
}
