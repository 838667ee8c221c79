// The main window's pictures: ten images on a transparent ground in the 16-colour palette, each
// drawn at 16 × 16 and at 32 × 32, held by the image list in the order the actions and buttons
// name them; how they read on a light and on a dark button face, enabled and greyed, measured
// from their pixels; the size a screen of twice the density gets; the icon and its sizes.

#include "Images.h"

#include "ColorSchemes.h"
#include "ImageList.h"
#include "ScreenGraphics.h"
#include "Unit1.h"

#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <iomanip>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The 16-colour palette the pictures are drawn in.
const std::map<QRgb, std::string> Palette = {
    {0xFF000000, "black"}, {0xFF800000, "maroon"},  {0xFF008000, "green"}, {0xFF808000, "olive"},
    {0xFF000080, "navy"},  {0xFF800080, "purple"},  {0xFF008080, "teal"},  {0xFFC0C0C0, "silver"},
    {0xFF808080, "grey"},  {0xFFFF0000, "red"},     {0xFF00FF00, "lime"},  {0xFFFFFF00, "yellow"},
    {0xFF0000FF, "blue"},  {0xFFFF00FF, "fuchsia"}, {0xFF00FFFF, "cyan"},  {0xFFFFFFFF, "white"}};

// A palette colour by its name, any other as "#rrggbb".
std::string ColourName(QRgb colour) {
    const auto named = Palette.find(colour);
    if (named != Palette.end()) return named->second;
    return QColor(colour).name().toStdString();
}

// The colours each picture is drawn in, as its description names them (with black outlines where
// the picture has them). No two pictures share a set, so the sets also tell the order.
struct Picture {
    const char* name;
    std::set<std::string> colours;
};
const Picture Pictures[ImageListPictureCount] = {
    {"two sheets of paper", {"black", "navy", "white"}},
    {"scissors", {"black", "navy"}},
    {"diagonal cross", {"black"}},
    {"clipboard with a sheet", {"black", "olive", "yellow", "navy", "white"}},
    {"arrow curving left", {"navy"}},
    {"red arrow", {"black", "red"}},
    {"writing hand", {"black", "yellow", "cyan", "olive", "red", "grey"}},
    {"arrowhead", {"black", "silver"}},
    {"sun", {"black", "yellow", "grey"}},
    {"magnifying glass", {"black", "cyan", "white", "maroon"}},
};

struct PixelCount {
    int transparent = 0;
    int opaque = 0;
    int halfTransparent = 0;
    std::set<std::string> colours;
    std::set<std::string> outsideThePalette;
};

PixelCount CountPixels(const QImage& image) {
    PixelCount count;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb pixel = argb.pixel(x, y);
            if (qAlpha(pixel) == 0)
                ++count.transparent;
            else if (qAlpha(pixel) == 255) {
                ++count.opaque;
                count.colours.insert(ColourName(pixel));
                if (!Palette.count(pixel)) count.outsideThePalette.insert(ColourName(pixel));
            } else
                ++count.halfTransparent;
        }
    return count;
}

void AddAll(TImageList& list) {
    for (int i = 0; i < ImageListPictureCount; ++i)
        ASSERT_EQ(list.Add(ImageListPictures[i]), i);
}

QImage Argb(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The picture as the list's icon draws it for the scheme in use, in pixels of the screen.
QImage Drawn(const TImageList& list, int index, int pixels, QIcon::Mode mode = QIcon::Normal) {
    return Argb(list.Icon(index).pixmap(QSize(pixels, pixels), mode));
}

TEST(Images, EachIsDrawnInThePaletteOnATransparentGroundForBothFacesAndSizes) {
    TImageList list;
    AddAll(list);
    ASSERT_EQ(list.Count(), ImageListPictureCount);
    for (const ColorScheme* scheme : {&SimpleScheme, &DarkerScheme}) {
        const SchemeInUse inUse(*scheme);
        for (int i = 0; i < ImageListPictureCount; ++i)
            for (int size : {16, 32}) {
                SCOPED_TRACE(std::to_string(i) + " " + Pictures[i].name + " at " +
                             std::to_string(size) + " on " + scheme->name);
                const QImage image = Drawn(list, i, size);
                ASSERT_EQ(image.size(), QSize(size, size));
                const PixelCount count = CountPixels(image);
                EXPECT_GT(count.transparent, 0);
                EXPECT_GT(count.opaque, 0);
                EXPECT_EQ(count.halfTransparent, 0) << "the mask is all or nothing";
                EXPECT_EQ(count.outsideThePalette, std::set<std::string>{});
            }
    }
}

// For a light face both sizes are drawn in the colours the description names; the 32-pixel
// drawing is the same picture, pixel for pixel where nothing finer is drawn.
TEST(Images, TheListHoldsThemInTheOrderOfTheirIndicesAtBothSizes) {
    TImageList list;
    AddAll(list);
    const SchemeInUse light(SimpleScheme);
    for (int i = 0; i < ImageListPictureCount; ++i) {
        SCOPED_TRACE(std::to_string(i) + " " + Pictures[i].name);
        const QImage small = Argb(list.Pixmap(i)), large = Drawn(list, i, 32);
        EXPECT_EQ(CountPixels(small).colours, Pictures[i].colours);
        EXPECT_EQ(CountPixels(large).colours, Pictures[i].colours);
        EXPECT_EQ(Drawn(list, i, 16), small);
        int same = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                same += large.pixel(x, y) == small.pixel(x / 2, y / 2);
        EXPECT_GE(same, 32 * 32 * 85 / 100);
        EXPECT_LT(same, 32 * 32) << "drawn anew, not the small one's pixels doubled";
    }
}

// The run button's arrowhead and the window's icon are one picture.
TEST(Images, TheIconIsTheRunButtonsArrowhead) {
    EXPECT_EQ(IconPictureIndex, 7);
    EXPECT_EQ(&IconPicture, &ImageListPictures[7]) << "one picture, not a copy";
}

// How well a picture's shape reads on `face`: each pixel at the edge of its shape (next to the
// ground or at the picture's border) is seen at the best contrast with the face found within one
// pixel of it at 16 pixels (two at 32), so a dark outline around a light fill is seen by the
// fill. The picture reads at the lowest of these: WCAG wants 3:1 for the parts of a picture.
double OutlineContrast(const QImage& picture, const QColor& face) {
    const int w = picture.width(), h = picture.height(), reach = w / 16;
    const auto opaque = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && qAlpha(picture.pixel(x, y)) > 0;
    };
    double lowest = 21;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!opaque(x, y)) continue;
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1 || !opaque(x - 1, y) ||
                              !opaque(x + 1, y) || !opaque(x, y - 1) || !opaque(x, y + 1);
            if (!edge) continue;
            double best = 1;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx)
                    if (opaque(x + dx, y + dy))
                        best =
                            std::max(best, ContrastRatio(picture.pixelColor(x + dx, y + dy), face));
            lowest = std::min(lowest, best);
        }
    return lowest;
}

// Every picture reads at 3:1 or more on the button face of a light and of a dark scheme, enabled
// and greyed, at both sizes; on the dark face the black drawing would not.
TEST(Images, EachReadsOnALightAndADarkFaceEnabledAndGreyed) {
    TImageList list;
    AddAll(list);
    for (const ColorScheme* scheme : {&SimpleScheme, &DarkerScheme}) {
        const SchemeInUse inUse(*scheme);
        const QColor face = QApplication::palette().color(QPalette::Button);
        std::cout << "outline contrast on " << scheme->name << " face " << face.name().toStdString()
                  << " (16 px enabled, greyed; 32 px enabled, greyed):\n";
        for (int i = 0; i < ImageListPictureCount; ++i) {
            SCOPED_TRACE(std::string(Pictures[i].name) + " on " + scheme->name);
            std::cout << "  " << std::left << std::setw(24) << Pictures[i].name << std::fixed
                      << std::setprecision(2);
            for (int size : {16, 32})
                for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
                    const double contrast = OutlineContrast(Drawn(list, i, size, mode), face);
                    std::cout << " " << contrast;
                    EXPECT_GE(contrast, 3.0) << size << (mode == QIcon::Normal ? "" : " greyed");
                }
            std::cout << "\n";
        }
    }
    // What the drawings for a light face would give on the dark one.
    const SchemeInUse light(SimpleScheme);
    for (int i : {1, 2, 7}) {
        const double contrast = OutlineContrast(Drawn(list, i, 16), QColor("#424245"));
        std::cout << "  black drawing of " << Pictures[i].name << " on the dark face: " << contrast
                  << "\n";
        EXPECT_LT(contrast, 3.0);
    }
}

// The buttons as drawn on the window's bar, the delete button greyed (nothing is selected): the
// picture is what differs from the bar's face.
TEST(Images, TheBarsButtonsReadOnADarkFace) {
    TKelvaneForm form;
    const SchemeInUse dark(DarkerScheme);
    form.AL->UpdateActions(); // as when the program goes idle: no edit box has the focus
    ASSERT_FALSE(form.ToolButton7->Enabled());
    for (const TToolButton* button : {form.ToolButton11, form.ToolButton7, form.ToolButton1}) {
        SCOPED_TRACE(button->Hint());
        QImage drawn = button->Widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QRgb face = drawn.pixel(0, 0);
        EXPECT_EQ(QColor(face), QColor("#424245"));
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixel(x, y) == face) drawn.setPixel(x, y, qRgba(0, 0, 0, 0));
        EXPECT_GE(OutlineContrast(drawn, QColor(face)), 3.0);
    }
}

// A screen of twice the density gets the 32-pixel drawing for a 16-pixel icon, not the small one
// smoothed; other whole multiples are made by whole pixels.
TEST(Images, TwiceTheDensityGetsTheLargeDrawing) {
    TImageList list;
    AddAll(list);
    const SchemeInUse light(SimpleScheme);
    for (int i = 0; i < ImageListPictureCount; ++i) {
        SCOPED_TRACE(Pictures[i].name);
        const QImage large = Argb(QPixmap(ImageListPictures[i].Large));
        const QPixmap twice = list.Icon(i).pixmap(QSize(16, 16), 2.0);
        EXPECT_EQ(twice.devicePixelRatio(), 2.0);
        EXPECT_EQ(Argb(twice), large);
        const QImage thrice = Argb(list.Icon(i).pixmap(QSize(16, 16), 3.0));
        const QImage small = Argb(list.Pixmap(i));
        ASSERT_EQ(thrice.size(), QSize(48, 48));
        int wrong = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                wrong += thrice.pixel(x, y) != small.pixel(x / 3, y / 3);
        EXPECT_EQ(wrong, 0);
    }
}

// Its own test command runs this on a screen of twice the density (QT_SCALE_FACTOR=2): the run
// button, as drawn there, shows the 32-pixel drawing pixel for pixel, nothing smoothed.
TEST(HighDensity, TheRunButtonShowsTheLargeDrawingSharp) {
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "to be run with QT_SCALE_FACTOR=2";
    TKelvaneForm form;
    const SchemeInUse light(SimpleScheme);
    const QPixmap grabbed = form.ToolButton11->Widget()->grab();
    EXPECT_EQ(grabbed.devicePixelRatio(), 2.0);
    const QImage drawn = Argb(grabbed);
    const QImage large = Argb(QPixmap(IconPicture.Large));
    const auto sitsAt = [&](int left, int top) {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (qAlpha(large.pixel(x, y)) &&
                    drawn.pixel(left + x, top + y) != large.pixel(x, y))
                    return false;
        return true;
    };
    bool found = false;
    for (int top = 0; top + 32 <= drawn.height() && !found; ++top)
        for (int left = 0; left + 32 <= drawn.width() && !found; ++left)
            found = sitsAt(left, top);
    EXPECT_TRUE(found) << "the 32-pixel arrowhead is not on the " << drawn.width() << " x "
                       << drawn.height() << " button";
}

// The window offers its icon to the desktop at every size it shows one at, up to an app grid's.
TEST(Images, TheWindowIconComesInEverySize) {
    TKelvaneForm form;
    const QIcon icon = form.Widget()->windowIcon();
    const QList<QSize> want = {{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    EXPECT_EQ(icon.availableSizes(), want);
    EXPECT_EQ(Argb(icon.pixmap(QSize(32, 32))), Argb(QPixmap(IconPicture.Large)));
    EXPECT_EQ(Argb(icon.pixmap(QSize(16, 16))), Argb(QPixmap(IconPicture.Small)));
}

// Data that cannot go into the list is refused whole; the list stays as it was.
TEST(ImageList, RefusesWhatIsNoPictureOfItsSize) {
    static const char* const eightSquare[] = {"8 8 2 1",  ". c None", "# c #000000", "########",
                                              "#......#", "#......#", "#......#",    "#......#",
                                              "#......#", "#......#", "########"};
    static const char* const noImage[] = {"not a picture"};
    static const char* const sixteenSquare[] = {
        "16 16 1 1",        "# c #000080",      "################", "################",
        "################", "################", "################", "################",
        "################", "################", "################", "################",
        "################", "################", "################", "################",
        "################", "################"};
    struct Case {
        const char* name;
        TPictureDrawings drawings;
    };
    const Case cases[] = {
        {"eight pixels square", {eightSquare, nullptr, {}}},
        {"no image", {noImage, nullptr, {}}},
        {"sixteen square as the large drawing", {sixteenSquare, sixteenSquare, {}}}};
    TImageList list;
    ASSERT_EQ(list.Add(sixteenSquare), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(list.Add(c.drawings), EInvalidGraphic);
        EXPECT_EQ(list.Count(), 1);
    }
    EXPECT_EQ(list.Add(sixteenSquare), 1);
}

// -1 stands for "no image": such an index, or one past the end, gives an empty picture.
TEST(ImageList, AnIndexOutsideTheListGivesNoPicture) {
    TImageList list;
    AddAll(list);
    for (int index : {-1, ImageListPictureCount, 100}) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(list.Pixmap(index).isNull());
        EXPECT_TRUE(list.Icon(index).isNull());
    }
    const SchemeInUse light(SimpleScheme);
    EXPECT_FALSE(list.Icon(0).isNull());
    EXPECT_EQ(Argb(list.Icon(0).pixmap(16, 16)), Argb(list.Pixmap(0)));
}

// The pictures are read by the framework's own XPM reader; Qt's, which knows every form of XPM,
// is the witness: every drawing, for either face, has the pixels Qt reads from the same data
// (with the dark face's colour lines in place).
QImage ReadByQt(TXpmData xpm, const std::vector<const char*>& darkColors) {
    int width = 0, height = 0, colors = 0, perPixel = 0;
    std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colors, &perPixel);
    std::vector<const char*> lines(xpm, xpm + 1 + colors + height);
    for (const char* dark : darkColors)
        for (int i = 1; i <= colors; ++i)
            if (std::strncmp(lines[static_cast<std::size_t>(i)], dark,
                             static_cast<std::size_t>(perPixel)) == 0)
                lines[static_cast<std::size_t>(i)] = dark;
    return QImage(lines.data()).convertToFormat(QImage::Format_ARGB32);
}

TEST(Images, EachDrawingHasThePixelsQtReadsFromItsData) {
    std::vector<const TPictureDrawings*> pictures = {&IconPicture};
    for (int i = 0; i < ImageListPictureCount; ++i)
        pictures.push_back(&ImageListPictures[i]);
    TImageList list;
    for (const TPictureDrawings* picture : pictures)
        list.Add(*picture);
    for (const ColorScheme* scheme : {&SimpleScheme, &DarkerScheme}) {
        const SchemeInUse inUse(*scheme);
        const bool dark = scheme == &DarkerScheme;
        for (int i = 0; i < list.Count(); ++i)
            for (const auto& [size, xpm] :
                 {std::pair{16, pictures[static_cast<std::size_t>(i)]->Small},
                  std::pair{32, pictures[static_cast<std::size_t>(i)]->Large}}) {
                SCOPED_TRACE("picture " + std::to_string(i) + " at " + std::to_string(size) +
                             " on " + scheme->name);
                const std::vector<const char*> none;
                const QImage want =
                    ReadByQt(xpm, dark ? pictures[static_cast<std::size_t>(i)]->DarkColors : none);
                ASSERT_FALSE(want.isNull());
                EXPECT_EQ(Drawn(list, i, size), want);
            }
    }
}

} // namespace
