// Build tool: writes a picture drawn as XPM (at 16 × 16, and at 32 × 32 when given) as a PNG of
// the size asked for, made from the drawings as the window's icon is: the drawing of that size,
// or one enlarged by whole pixels, so that a larger icon is still the picture as drawn.
// Usage: IconPng <size> <picture.png> <picture.xpm> [<picture at 32.xpm>]

#include "PictureImages.h"

#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr,
                     "usage: IconPng <size> <picture.png> <picture.xpm> [<picture at 32.xpm>]\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < 1 || size > 1024) {
        std::fprintf(stderr, "IconPng: the size must be a whole number from 1 to 1024\n");
        return 2;
    }
    std::vector<QImage> drawings;
    for (int i = 3; i < argc; ++i) {
        const QImage drawing =
            QImage(QString::fromLocal8Bit(argv[i]), "XPM").convertToFormat(QImage::Format_ARGB32);
        if (drawing.isNull() || drawing.width() != 16 * (i - 2) ||
            drawing.height() != drawing.width()) {
            std::fprintf(stderr, "IconPng: %s is not an XPM picture of %d pixels square\n", argv[i],
                         16 * (i - 2));
            return 1;
        }
        drawings.push_back(drawing);
    }
    if (!DrawingAt(drawings, size).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "IconPng: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
