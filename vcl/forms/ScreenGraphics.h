#pragma once
// Fonts and colours of the forms turned into Qt's and back. Used inside the framework only.

#include "Color.h"
#include "Font.h"

#include <QColor>
#include <QFont>

QColor ColorOnScreen(TColor color);
TColor ColorFromScreen(const QColor& color);

// Lets Qt show the Windows faces the forms name by their installed twins.
void SubstituteWindowsFaces();
// The installed twin of a Windows face, and back; any other face is itself.
QString InstalledFace(const QString& face);
QString WindowsFace(const QString& face);

// A Windows face is asked for by its installed twin: asked for a face the system lacks, Qt would
// search fontconfig's fallbacks for it, for every size and style, before it took the substitute.
// Every property of the result is set, so a control given this font inherits nothing of its
// parent's.
QFont FontOnScreen(const TFont& font);
// The font's colour is not part of a QFont: it comes as `color`. The character set is the
// Japanese one when the face writes Japanese.
TFont FontFromScreen(const QFont& font, TColor color);
