// The windows under the desktop's colour scheme: desktop colours looked up in the scheme in use
// for every colour group, again when the user switches the scheme while the program runs; fixed
// colours kept; the font dialog's colour box opening on the text's own colour; the About window's
// address readable on a light and on a dark face, measured from the pixels drawn.

#include "ColorSchemes.h"
#include "ModalDriver.h"
#include "ScreenGraphics.h"
#include "SjisText.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// Published figures of the guidelines' formula (WebAIM's contrast checker gives the same).
TEST(Contrast, RatiosAsTheGuidelinesGiveThem) {
    const struct {
        const char *a, *b;
        double ratio;
    } cases[] = {
        {"#000000", "#ffffff", 21.0}, {"#ffffff", "#ffffff", 1.0},  {"#0000ff", "#ffffff", 8.59},
        {"#777777", "#ffffff", 4.48}, {"#767676", "#ffffff", 4.54}, {"#ff0000", "#000000", 5.25},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ContrastRatio(QColor(c.a), QColor(c.b)), c.ratio, 0.005) << c.a << " " << c.b;
        EXPECT_NEAR(ContrastRatio(QColor(c.b), QColor(c.a)), c.ratio, 0.005) << "either order";
    }
    EXPECT_FALSE(IsDarkFace(QColor("#efebe7")));
    EXPECT_TRUE(IsDarkFace(QColor("#424245")));
}

// A colour made to read keeps its hue and reaches the ratio asked for.
TEST(Contrast, AColourMadeReadableReachesTheRatio) {
    const QColor link("#0986d3"), face("#424245");
    ASSERT_LT(ContrastRatio(link, face), 4.5);
    const QColor made = ReadableOn(link, face, 4.5);
    EXPECT_GE(ContrastRatio(made, face), 4.5);
    EXPECT_LT(ContrastRatio(made, face), 4.8) << "no lighter than it needs to be";
    EXPECT_NEAR(made.hslHue(), link.hslHue(), 2);
    EXPECT_EQ(ReadableOn(QColor("#0000ff"), QColor("#efebe7"), 4.5), QColor("#0000ff"));
}

// Each desktop colour in each group of a light and a dark scheme; a fixed colour is itself.
TEST(DesktopColors, EachIsItsRoleInEveryGroupOfTheScheme) {
    const struct {
        const char* name;
        TColor color;
        const ColorScheme& scheme;
        const char *active, *inactive, *disabled;
    } cases[] = {
        {"clBtnFace", clBtnFace, SimpleScheme, "#efebe7", "#efebe7", "#efebe7"},
        {"clWindow", clWindow, SimpleScheme, "#ffffff", "#ffffff", "#efebe7"},
        {"clWindowText", clWindowText, SimpleScheme, "#000000", "#000000", "#bebebe"},
        {"clHotLight", clHotLight, SimpleScheme, "#0000ff", "#0000ff", "#0000ff"},
        {"clBlue", clBlue, SimpleScheme, "#0000ff", "#0000ff", "#0000ff"},
        {"clBtnFace", clBtnFace, DarkerScheme, "#424245", "#424245", "#424245"},
        {"clWindow", clWindow, DarkerScheme, "#3d3d3d", "#3d3d3d", "#3d3d3d"},
        {"clWindowText", clWindowText, DarkerScheme, "#ffffff", "#ffffff", "#808080"},
        {"clHotLight", clHotLight, DarkerScheme, "#0986d3", "#0986d3", "#0986d3"},
        {"clBlue", clBlue, DarkerScheme, "#0000ff", "#0000ff", "#0000ff"},
        {"clMaroon", clMaroon, DarkerScheme, "#800000", "#800000", "#800000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in " + c.scheme.name);
        const QPalette palette = PaletteOf(c.scheme);
        EXPECT_EQ(ColorOnScreen(c.color, palette, QPalette::Active), QColor(c.active));
        EXPECT_EQ(ColorOnScreen(c.color, palette, QPalette::Inactive), QColor(c.inactive));
        EXPECT_EQ(ColorOnScreen(c.color, palette, QPalette::Disabled), QColor(c.disabled));
    }
}

// The colours of both windows follow a scheme the user switches to while they exist, and back;
// the address's blue is no desktop colour and stays on the light face.
TEST(DesktopColors, ASchemeSwitchedWhileRunningRecoloursTheWindows) {
    TKelvaneForm main;
    TAboutForm about;
    const struct {
        const ColorScheme& scheme;
        const char *face, *text, *greyedText;
    } cases[] = {{DarkerScheme, "#424245", "#ffffff", "#808080"},
                 {SimpleScheme, "#efebe7", "#000000", "#bebebe"},
                 {DarkerScheme, "#424245", "#ffffff", "#808080"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scheme.name);
        const SchemeInUse scheme(c.scheme);
        for (const QWidget* window : {main.Widget(), about.Widget()}) {
            EXPECT_EQ(window->palette().color(QPalette::Active, QPalette::Window), QColor(c.face));
            EXPECT_EQ(window->palette().color(QPalette::Active, QPalette::WindowText),
                      QColor(c.text));
            EXPECT_EQ(window->palette().color(QPalette::Disabled, QPalette::WindowText),
                      QColor(c.greyedText));
        }
        // Controls with a font of their own, and one that takes the window's.
        for (const TControl* control : {static_cast<const TControl*>(about.Label1),
                                        static_cast<const TControl*>(about.OKButton)}) {
            const QPalette palette = control->Widget()->palette();
            EXPECT_EQ(palette.color(QPalette::Active, QPalette::WindowText), QColor(c.text));
            EXPECT_EQ(palette.color(QPalette::Active, QPalette::ButtonText), QColor(c.text));
            EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::ButtonText),
                      QColor(c.greyedText));
        }
        EXPECT_EQ(main.InputData->Widget()->palette().color(QPalette::Active, QPalette::Text),
                  QColor(c.text));
        EXPECT_EQ(about.MyURL->Widget()->palette().color(QPalette::Active, QPalette::Base),
                  QColor(c.face));
    }
}

// What the address looks like: the ground is its face, the text the colour farthest from it (the
// underline is drawn in it, solid).
struct Drawn {
    QColor ground, text;
};
Drawn AddressDrawn(const TAboutForm& about) {
    const QImage image = about.MyURL->Widget()->grab().toImage();
    Drawn drawn{image.pixelColor(0, 0), image.pixelColor(0, 0)};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (ContrastRatio(image.pixelColor(x, y), drawn.ground) >
                ContrastRatio(drawn.text, drawn.ground))
                drawn.text = image.pixelColor(x, y);
    return drawn;
}

// Blue where blue reads (4.5:1 for text), else the scheme's link colour made to read; underlined.
TEST(DesktopColors, TheAboutAddressReadsOnALightAndADarkFace) {
    const struct {
        const ColorScheme& scheme;
        const char* face;
        bool blue;
    } cases[] = {{SimpleScheme, "#efebe7", true}, {DarkerScheme, "#424245", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scheme.name);
        const SchemeInUse scheme(c.scheme);
        TAboutForm about;
        const Drawn drawn = AddressDrawn(about);
        const double ratio = ContrastRatio(drawn.text, drawn.ground);
        std::cout << "address on " << c.scheme.name << ": " << drawn.text.name().toStdString()
                  << " on " << drawn.ground.name().toStdString() << ", " << ratio << ":1 (blue "
                  << ContrastRatio(QColor("#0000ff"), drawn.ground) << ":1)\n";
        EXPECT_EQ(drawn.ground, QColor(c.face));
        EXPECT_GE(ratio, 4.5);
        EXPECT_EQ(drawn.text == QColor("#0000ff"), c.blue) << drawn.text.name().toStdString();
        if (!c.blue) {
            EXPECT_NEAR(drawn.text.hslHue(), QColor("#0986d3").hslHue(), 2) << "the link's hue";
        }
        EXPECT_TRUE(about.MyURL->Widget()->font().underline());
    }
}

// The address follows a switch of scheme made while the window exists.
TEST(DesktopColors, TheAboutAddressFollowsASchemeSwitch) {
    TAboutForm about;
    {
        const SchemeInUse dark(DarkerScheme);
        EXPECT_GE(ContrastRatio(AddressDrawn(about).text, QColor("#424245")), 4.5);
        const SchemeInUse light(SimpleScheme);
        EXPECT_EQ(AddressDrawn(about).text, QColor("#0000ff"));
    }
}

// On a dark scheme the colour box opens on the scheme's text colour, not on black, and OK keeps
// the text view's text in the scheme's colour, through a later switch of scheme too.
TEST(FontDialogColors, TheDesktopsTextColourStaysThroughOk) {
    TKelvaneForm form;
    const SchemeInUse dark(DarkerScheme);
    QString preset;
    WhenModal<QDialog>([&preset](QDialog* dialog) {
        auto* colors = dialog->findChild<QComboBox*>();
        ASSERT_NE(colors, nullptr);
        preset = colors->currentText();
        EXPECT_EQ(colors->count(), 17) << "the scheme's text colour and the sixteen";
        EXPECT_EQ(colors->itemIcon(0).pixmap(16, 12).toImage().pixelColor(8, 6), QColor("#ffffff"))
            << "its swatch shows the scheme's text colour";
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    });
    form.F1Click(nullptr);
    EXPECT_EQ(preset, QStringLiteral("自動"));
    EXPECT_EQ(form.Info->Font().Color, clWindowText);
    const QPalette view = form.Info->Widget()->palette();
    EXPECT_EQ(view.color(QPalette::Active, QPalette::Text), QColor("#ffffff"));
    EXPECT_GE(ContrastRatio(view.color(QPalette::Active, QPalette::Text),
                            view.color(QPalette::Active, QPalette::Base)),
              4.5);
    const SchemeInUse light(SimpleScheme);
    EXPECT_EQ(form.Info->Widget()->palette().color(QPalette::Active, QPalette::Text),
              QColor("#000000"));
}

// A fixed colour chosen in the dialog stays fixed whatever the scheme; a colour the list lacks is
// offered as it is and kept through OK.
TEST(FontDialogColors, AFixedColourStaysFixed) {
    TKelvaneForm form;
    const SchemeInUse dark(DarkerScheme);
    const struct {
        TColor color;
        const char* preset;
        QColor shown;
    } cases[] = {{clRed, "赤", QColor("#ff0000")},
                 {0x123456, "その他 (#563412)", QColor("#563412")},
                 {clBlack, "黒", QColor("#000000")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preset);
        form.FD->Font.Color = c.color;
        QString preset;
        WhenModal<QDialog>([&preset](QDialog* dialog) {
            preset = dialog->findChild<QComboBox*>()->currentText();
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        form.F1Click(nullptr);
        EXPECT_EQ(preset, QString::fromUtf8(c.preset));
        EXPECT_EQ(form.Info->Font().Color, c.color);
        EXPECT_EQ(form.Info->Widget()->palette().color(QPalette::Active, QPalette::Text), c.shown);
        const SchemeInUse light(SimpleScheme);
        EXPECT_EQ(form.Info->Widget()->palette().color(QPalette::Active, QPalette::Text), c.shown);
    }
}

} // namespace
