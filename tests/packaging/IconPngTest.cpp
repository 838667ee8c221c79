#include "Images.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

QImage Drawing(TXpmData xpm) {
    return QImage(xpm).convertToFormat(QImage::Format_ARGB32);
}

// The installed icons, from the title bar's 16 pixels to an app grid's 256, are the window's
// icon as drawn at 16 or 32 pixels, each pixel a whole square: nothing blurred, moved or
// recoloured.
TEST(DesktopIcon, EachSizeIsADrawingEnlargedByWholePixels) {
    const QImage small = Drawing(IconPicture.Small), large = Drawing(IconPicture.Large);
    ASSERT_EQ(small.size(), QSize(16, 16));
    ASSERT_EQ(large.size(), QSize(32, 32));
    std::set<QRgb> colours;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            colours.insert(small.pixel(x, y));
    ASSERT_GE(colours.size(), 3u) << "the icon should hold ground, black and silver";

    const struct {
        int size;
        const QImage& drawing;
    } cases[] = {{16, small}, {32, large}, {48, small}, {64, large}, {128, large}, {256, large}};
    for (const auto& c : cases) {
        const std::string path = std::string(KELVANE_ICON_DIR) + "/" + std::to_string(c.size) +
                                 "x" + std::to_string(c.size) + "/" KELVANE_DESKTOP_ID ".png";
        const QImage png =
            QImage(QString::fromStdString(path), "PNG").convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(png.size(), QSize(c.size, c.size)) << path;
        const int scale = c.size / c.drawing.width();
        int wrong = 0;
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x)
                wrong += png.pixel(x, y) != c.drawing.pixel(x / scale, y / scale);
        EXPECT_EQ(wrong, 0) << path;
    }
}

} // namespace
