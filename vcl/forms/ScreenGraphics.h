#pragma once
// Fonts and colours of the forms turned into Qt's and back. Used inside the framework only.

#include "Color.h"
#include "Font.h"

#include <QColor>
#include <QFont>
#include <QPalette>

// A desktop colour is looked up in `palette` for `group`: the face of a button (clBtnFace) is the
// palette's Button, the ground of a text box (clWindow) its Base, the text on it (clWindowText)
// its Text, a link (clHotLight) its Link; so a disabled control's text takes the palette's greyed
// text. A fixed colour is itself in every group.
QColor ColorOnScreen(TColor color, const QPalette& palette, QPalette::ColorGroup group);
// The same in the application's palette, for a control that is enabled and active.
QColor ColorOnScreen(TColor color);
TColor ColorFromScreen(const QColor& color);

// The relative luminance of a colour and the contrast ratio of two, as the Web Content
// Accessibility Guidelines (WCAG 2) define them: from 1 (the same) to 21 (black and white). Text
// wants 4.5 against its ground, the parts of a picture 3.
double RelativeLuminance(const QColor& color);
double ContrastRatio(const QColor& a, const QColor& b);
// A face on which white contrasts more than black: pictures drawn in black vanish on it.
bool IsDarkFace(const QColor& face);
// `color`, made lighter on a dark ground or darker on a light one, in its own hue, until it
// contrasts with `ground` by `ratio` (or is white or black).
QColor ReadableOn(const QColor& color, const QColor& ground, double ratio);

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
