#pragma once
// Two colour schemes users have, as Debian's qt6ct ships them (its colors/simple.conf, the
// classic light one, and colors/darker.conf): for each colour group, the 21 colours of the
// palette's roles in qt6ct's order. A test sets one as the application's palette, as the desktop
// does when the user picks it, and puts the one it found back afterwards.

#include <QApplication>
#include <QPalette>
#include <QStringList>

struct ColorScheme {
    const char* name;
    const char* active;
    const char* inactive;
    const char* disabled;
};

inline const ColorScheme SimpleScheme = {
    "simple (light)",
    "#ff000000, #ffefebe7, #ffffffff, #ffcbc7c4, #ff9f9d9a, #ffb8b5b2, #ff000000, #ffffffff, "
    "#ff000000, #ffffffff, #ffefebe7, #ffb1aeab, #ff308cc6, #ffffffff, #ff0000ff, #ffff0000, "
    "#fff7f5f3, #ff000000, #ffffffdc, #ff000000, #80000000",
    "#ff000000, #ffefebe7, #ffffffff, #ffcbc7c4, #ff9f9d9a, #ffb8b5b2, #ff000000, #ffffffff, "
    "#ff000000, #ffffffff, #ffefebe7, #ffb1aeab, #ff308cc6, #ffffffff, #ff0000ff, #ffff0000, "
    "#fff7f5f3, #ff000000, #ffffffdc, #ff000000, #80000000",
    "#ffbebebe, #ffefebe7, #ffffffff, #ffcbc7c4, #ff9f9d9a, #ffb8b5b2, #ffbebebe, #ffffffff, "
    "#ffbebebe, #ffefebe7, #ffefebe7, #ffb1aeab, #ff9f9d9a, #ffffffff, #ff0000ff, #ffff0000, "
    "#fff7f5f3, #ff000000, #ffffffdc, #ff000000, #80000000",
};

inline const ColorScheme DarkerScheme = {
    "darker (dark)",
    "#ffffffff, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ffffffff, #ffffffff, "
    "#ffffffff, #ff3d3d3d, #ff222020, #ffe7e4e0, #ff12608a, #fff9f9f9, #ff0986d3, #ffa70b06, "
    "#ff5c5b5a, #ffffffff, #ff3f3f36, #ffffffff, #80ffffff",
    "#ffffffff, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ffffffff, #ffffffff, "
    "#ffffffff, #ff3d3d3d, #ff222020, #ffe7e4e0, #ff12608a, #fff9f9f9, #ff0986d3, #ffa70b06, "
    "#ff5c5b5a, #ffffffff, #ff3f3f36, #ffffffff, #80ffffff",
    "#ff808080, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ff808080, #ffffffff, "
    "#ff808080, #ff3d3d3d, #ff222020, #ffe7e4e0, #ff12608a, #ff808080, #ff0986d3, #ffa70b06, "
    "#ff5c5b5a, #ffffffff, #ff3f3f36, #ffffffff, #80ffffff",
};

// qt6ct's order of the roles: Qt's own from WindowText to PlaceholderText.
inline QPalette PaletteOf(const ColorScheme& scheme) {
    QPalette palette;
    const std::pair<QPalette::ColorGroup, const char*> groups[] = {
        {QPalette::Active, scheme.active},
        {QPalette::Inactive, scheme.inactive},
        {QPalette::Disabled, scheme.disabled}};
    for (const auto& [group, colors] : groups) {
        const QStringList names = QString::fromLatin1(colors).split(QStringLiteral(", "));
        for (int role = 0; role < names.size(); ++role)
            palette.setColor(group, static_cast<QPalette::ColorRole>(role), QColor(names[role]));
    }
    return palette;
}

// Sets the scheme for the life of the object, as the desktop would, and lets the windows hear of
// it (Qt tells them by events it posts).
class SchemeInUse {
  public:
    explicit SchemeInUse(const ColorScheme& scheme) : before_(QApplication::palette()) {
        QApplication::setPalette(PaletteOf(scheme));
        QCoreApplication::sendPostedEvents();
    }
    ~SchemeInUse() {
        QApplication::setPalette(before_);
        QCoreApplication::sendPostedEvents();
    }
    SchemeInUse(const SchemeInUse&) = delete;
    SchemeInUse& operator=(const SchemeInUse&) = delete;

  private:
    QPalette before_;
};
