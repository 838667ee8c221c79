#pragma once
// The main window as the user left it: its place and client size (and whether it was maximised),
// each band's row and left edge in the band container, and the text view's font and colour. Kept
// in "Kelvane.INI" beside the history's file, read at start and written when the program ends. The
// file is an INI text in code page 932, CR LF line ends:
//
//   [Window]   Left=, Top= (the frame's corner), ClientWidth=, ClientHeight=, Maximized=0|1
//   [Bands]    <band's name>=<row from 0>,<left edge>   one line a band
//   [Font]     Name=, Height= (negative: the characters' height), Style= (letters of "BIUS"),
//              Color= (a colour's number), Charset=
//
// A file that lacks a value, holds one out of its range, or is no such text at all is damaged and
// gives no settings; the window then starts as it always does at first. Keys of other names are
// passed over. Whether the bands fit the window, and the place a screen, is the window's to judge.

#include "Font.h"
#include "UserStateFile.h"

#include <optional>
#include <string>
#include <vector>

struct TBandSetting {
    std::string Name;
    int Row = 0;
    int Left = 0;
    bool operator==(const TBandSetting&) const = default;
};

struct TWindowSettings {
    int Left = 0;
    int Top = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;
    bool Maximized = false;
    std::vector<TBandSetting> Bands;
    TFont ViewFont;
    bool operator==(const TWindowSettings&) const = default;
};

std::string SettingsFileBytes(const TWindowSettings& settings);
// The settings the bytes hold, or none when they are damaged.
std::optional<TWindowSettings> ParseSettingsFile(const std::string& bytes);

class TSettingsFile {
  public:
    explicit TSettingsFile(TUserStateFile file) : file_(std::move(file)) {}
    // "Kelvane.INI" beside the list file of `list`.
    static TSettingsFile BesideList(const TServerListStore& list);

    const std::string& Path() const { return file_.Path(); }
    // None from a missing, unreadable or damaged file.
    std::optional<TWindowSettings> Load() const;
    // Fails with the framework's file exceptions.
    void Save(const TWindowSettings& settings) const;

  private:
    TUserStateFile file_;
};
