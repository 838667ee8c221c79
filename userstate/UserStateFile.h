#pragma once
// One file the program keeps for the user beside the server list's file "Kelvane.LST" (beside the
// executable for a copy run from its build folder, in the user's configuration folder for the
// installed program): reading it without failing, and replacing it safely. What the file holds is
// its owner's business.

#include <string>

class TServerListStore;

class TUserStateFile {
  public:
    enum class TRead { Missing, Read, Unreadable };

    TUserStateFile(std::string path, bool makesFolder)
        : path_(std::move(path)), makesFolder_(makesFolder) {}
    // The file `name` in the folder of the list file of `list`.
    static TUserStateFile BesideList(const TServerListStore& list, const std::string& name);

    const std::string& Path() const { return path_; }
    // Reads the whole file into `bytes`: Missing when there is no regular file of that name (bytes
    // empty), Unreadable when it cannot be opened or read (another program holds it, no access).
    TRead Read(std::string& bytes) const;
    // Replaces the file with `bytes` (a temporary file renamed over it), making the folder first
    // where the list's folder is made on demand. Fails with the framework's file exceptions; the
    // file then stays as it was.
    void Write(const std::string& bytes) const;

  private:
    std::string path_;
    bool makesFolder_;
};
