#include "ScreenGraphics.h"

#include "Cp932.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPalette>
#include <algorithm>
#include <cmath>

QColor ColorOnScreen(TColor color, const QPalette& palette, QPalette::ColorGroup group) {
    switch (color) {
    case clBtnFace:
        return palette.color(group, QPalette::Button);
    case clWindow:
        return palette.color(group, QPalette::Base);
    case clWindowText:
        return palette.color(group, QPalette::Text);
    case clHotLight:
        return palette.color(group, QPalette::Link);
    default:
        break;
    }
    if (color & clSystemColor) return palette.color(group, QPalette::Text);
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>(color >> 8 & 0xFF),
                  static_cast<int>(color >> 16 & 0xFF));
}

QColor ColorOnScreen(TColor color) {
    return ColorOnScreen(color, QApplication::palette(), QPalette::Active);
}

TColor ColorFromScreen(const QColor& color) {
    return static_cast<TColor>(color.red()) | static_cast<TColor>(color.green()) << 8 |
           static_cast<TColor>(color.blue()) << 16;
}

// Each sRGB channel made linear, then weighted by how bright the eye finds it.
double RelativeLuminance(const QColor& color) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDarkFace(const QColor& face) {
    return ContrastRatio(face, Qt::white) > ContrastRatio(face, Qt::black);
}

QColor ReadableOn(const QColor& color, const QColor& ground, double ratio) {
    const bool lighter = IsDarkFace(ground);
    QColor hsl = color.toHsl();
    for (int step = 0; step < 100 && ContrastRatio(hsl, ground) < ratio; ++step) {
        const float lightness = hsl.lightnessF() + (lighter ? 0.01f : -0.01f);
        hsl.setHslF(hsl.hslHueF(), hsl.hslSaturationF(), std::clamp(lightness, 0.0f, 1.0f));
    }
    return hsl.toRgb();
}

namespace {

// The Windows faces the forms are drawn for, and their metric twins installed here (IPA's
// gothics).
struct FaceTwin {
    QStringView windows, installed;
};
constexpr FaceTwin FaceTwins[] = {{u"ＭＳ Ｐゴシック", u"IPAPGothic"},
                                  {u"ＭＳ ゴシック", u"IPAGothic"}};

} // namespace

void SubstituteWindowsFaces() {
    for (const FaceTwin& twin : FaceTwins)
        QFont::insertSubstitution(twin.windows.toString(), twin.installed.toString());
}

QString InstalledFace(const QString& face) {
    for (const FaceTwin& twin : FaceTwins)
        if (face == twin.windows) return twin.installed.toString();
    return face;
}

QString WindowsFace(const QString& face) {
    for (const FaceTwin& twin : FaceTwins)
        if (face == twin.installed) return twin.windows.toString();
    return face;
}

// A negative height is the height of the characters, which is Qt's pixel size; a positive one is
// the character cell's, of which the characters take about seven eighths. Glyphs are hinted by the
// font's own instructions, which FreeType applies vertically only, as the desktop's slight hinting
// does, rather than by its auto-hinter: that one first reads the whole character map of a Japanese
// face (11,500 characters for the Gothic) and works each glyph out anew, a twentieth of the
// start-up's work for the same look.
QFont FontOnScreen(const TFont& font) {
    QFont screen(InstalledFace(Cp932ToScreen(font.Name)));
    screen.setPixelSize(font.Height < 0 ? -font.Height : std::max(1, font.Height * 7 / 8));
    screen.setBold(font.Style.Has(TFontStyle::Bold));
    screen.setItalic(font.Style.Has(TFontStyle::Italic));
    screen.setUnderline(font.Style.Has(TFontStyle::Underline));
    screen.setStrikeOut(font.Style.Has(TFontStyle::StrikeOut));
    screen.setHintingPreference(QFont::PreferFullHinting);
    screen.setResolveMask(QFont::AllPropertiesResolved);
    return screen;
}

TFont FontFromScreen(const QFont& screen, TColor color) {
    TFont font;
    font.Name = ScreenToCp932(screen.family());
    font.Height = screen.pixelSize() > 0
                      ? -screen.pixelSize()
                      : -static_cast<int>(screen.pointSizeF() * 96.0 / 72.0 + 0.5);
    font.Style.Set(TFontStyle::Bold, screen.bold());
    font.Style.Set(TFontStyle::Italic, screen.italic());
    font.Style.Set(TFontStyle::Underline, screen.underline());
    font.Style.Set(TFontStyle::StrikeOut, screen.strikeOut());
    font.Color = color;
    font.Charset =
        QFontDatabase::writingSystems(QFontInfo(screen).family()).contains(QFontDatabase::Japanese)
            ? SHIFTJIS_CHARSET
            : DEFAULT_CHARSET;
    return font;
}
