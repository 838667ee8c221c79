#include "PictureImages.h"

#include "ScreenGraphics.h"
#include "SjisText.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace {

using Drawings = std::vector<QImage>;

bool IsHexColour(const char* value) {
    if (value[0] != '#' || std::strlen(value) != 7) return false;
    for (int i = 1; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(value[i]))) return false;
    return true;
}

// XPM as the forms' pictures are drawn in it, one character a pixel and each colour line
// "K c #RRGGBB" or "K c None", read straight into ARGB pixels: a start reads some forty drawings,
// and Qt's reader, which knows every form of XPM, takes most of a millisecond for them. Anything
// else (none of the program's pictures) is left to Qt's reader; both give the same pixels.
std::optional<QImage> FromPlainXpm(const std::vector<const char*>& lines, int width, int height,
                                   int colors, int perPixel) {
    if (perPixel != 1) return std::nullopt;
    std::array<QRgb, 256> colour{};
    std::array<bool, 256> known{};
    for (int i = 1; i <= colors; ++i) {
        const char* line = lines[static_cast<std::size_t>(i)];
        const auto key = static_cast<unsigned char>(line[0]);
        if (!key || std::strncmp(line + 1, " c ", 3) != 0 || known[key]) return std::nullopt;
        const char* value = line + 4;
        if (std::strcmp(value, "None") == 0)
            colour[key] = qRgba(0, 0, 0, 0);
        else if (IsHexColour(value))
            colour[key] = 0xFF000000u | static_cast<QRgb>(std::strtoul(value + 1, nullptr, 16));
        else
            return std::nullopt;
        known[key] = true;
    }
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const char* row = lines[static_cast<std::size_t>(1 + colors + y)];
        if (std::strlen(row) != static_cast<std::size_t>(width)) return std::nullopt;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const auto key = static_cast<unsigned char>(row[x]);
            if (!known[key]) return std::nullopt;
            out[x] = colour[key];
        }
    }
    return image;
}

// The XPM data read with the colour lines of `replacements` in place of those of the same key.
QImage FromXpm(TXpmData xpm, const std::vector<const char*>& replacements) {
    int width = 0, height = 0, colors = 0, perPixel = 0;
    if (!xpm || std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colors, &perPixel) != 4 ||
        width <= 0 || height <= 0 || colors <= 0 || perPixel <= 0)
        return QImage();
    std::vector<const char*> lines(xpm, xpm + 1 + colors + height);
    for (const char* replacement : replacements)
        for (int i = 1; i <= colors; ++i)
            if (std::strncmp(lines[static_cast<std::size_t>(i)], replacement,
                             static_cast<std::size_t>(perPixel)) == 0)
                lines[static_cast<std::size_t>(i)] = replacement;
    if (std::optional<QImage> plain = FromPlainXpm(lines, width, height, colors, perPixel))
        return *std::move(plain);
    return QImage(lines.data());
}

QImage Load(TXpmData xpm, const std::vector<const char*>& replacements, int size) {
    const QImage image = FromXpm(xpm, replacements);
    if (image.isNull()) throw EInvalidGraphic(SjisText("イメージのデータが正しくありません"));
    if (image.width() != size || image.height() != size)
        throw EInvalidGraphic(SjisText("イメージの大きさが正しくありません"));
    return image.convertToFormat(QImage::Format_ARGB32);
}

Drawings LoadAll(const TPictureDrawings& drawings, const std::vector<const char*>& replacements) {
    Drawings images{Load(drawings.Small, replacements, 16)};
    if (drawings.Large) images.push_back(Load(drawings.Large, replacements, 32));
    return images;
}

// Each pixel becomes a square of factor × factor pixels: a row is enlarged once and copied.
QImage Enlarged(const QImage& drawing, int factor) {
    if (factor == 1) return drawing;
    const int width = drawing.width() * factor;
    QImage out(width, drawing.height() * factor, QImage::Format_ARGB32);
    const auto rowBytes = static_cast<std::size_t>(width) * sizeof(QRgb);
    for (int y = 0; y < drawing.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(drawing.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y * factor));
        for (int x = 0; x < width; ++x)
            to[x] = from[x / factor];
        for (int k = 1; k < factor; ++k)
            std::memcpy(out.scanLine(y * factor + k), to, rowBytes);
    }
    return out;
}

// A linear light value back to an sRGB channel of 0 to 255.
int SrgbChannel(double linear) {
    const double c =
        linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return std::clamp(static_cast<int>(std::lround(c * 255)), 0, 255);
}

// Draws the picture for the button face as it is at each painting, at the size asked for in
// device pixels, which is twice the layout's on a screen of twice the density.
class PictureIconEngine : public QIconEngine {
  public:
    PictureIconEngine(std::shared_ptr<const Drawings> light, std::shared_ptr<const Drawings> dark)
        : light_(std::move(light)), dark_(std::move(dark)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        if (side <= 0) return QPixmap();
        const QColor face = ColorOnScreen(clBtnFace);
        const QImage drawing = DrawingAt(IsDarkFace(face) ? *dark_ : *light_, side);
        return QPixmap::fromImage(mode == QIcon::Disabled ? GreyedOn(drawing, face) : drawing);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap drawn = pixmap(QSize(static_cast<int>(std::lround(rect.width() * ratio)),
                                     static_cast<int>(std::lround(rect.height() * ratio))),
                               mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), drawn);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return QSize(side, side);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const QImage& drawing : *light_)
            sizes.append(drawing.size());
        return sizes;
    }

    QString key() const override { return QStringLiteral("KelvanePicture"); }
    QIconEngine* clone() const override { return new PictureIconEngine(light_, dark_); }

  private:
    std::shared_ptr<const Drawings> light_, dark_;
};

} // namespace

PictureImages::PictureImages(const TPictureDrawings& drawings)
    : light_(std::make_shared<const Drawings>(LoadAll(drawings, {}))),
      dark_(drawings.DarkColors.empty()
                ? light_
                : std::make_shared<const Drawings>(LoadAll(drawings, drawings.DarkColors))) {}

QImage PictureImages::At(int size, bool darkFace) const {
    return DrawingAt(darkFace ? *dark_ : *light_, size);
}

QImage PictureImages::Disabled(int size, const QColor& face) const {
    return GreyedOn(At(size, IsDarkFace(face)), face);
}

QIcon PictureImages::Icon() const {
    return QIcon(new PictureIconEngine(light_, dark_));
}

QIcon PictureImages::WindowIcon() const {
    QIcon icon;
    for (int size : WindowIconSizes)
        icon.addPixmap(QPixmap::fromImage(DrawingAt(*light_, size)));
    return icon;
}

QImage DrawingAt(const std::vector<QImage>& drawings, int size) {
    for (auto drawing = drawings.rbegin(); drawing != drawings.rend(); ++drawing)
        if (size % drawing->width() == 0) return Enlarged(*drawing, size / drawing->width());
    for (auto drawing = drawings.rbegin(); drawing != drawings.rend(); ++drawing)
        if (drawing->width() < size) {
            const QImage enlarged = Enlarged(*drawing, size / drawing->width());
            QImage out(size, size, QImage::Format_ARGB32);
            out.fill(Qt::transparent);
            QPainter painter(&out);
            painter.drawImage((size - enlarged.width()) / 2, (size - enlarged.height()) / 2,
                              enlarged);
            return out;
        }
    // Smaller than every drawing: only here is a drawing scaled down.
    return drawings.front().scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Each pixel takes the grey of the luminance that gives it the contrast it had with the face, on
// the same side of the face, but no more than 3.5:1: faded, and still above the 3:1 that the
// parts of a picture want. A drawing has few colours, and each is worked out once.
QImage GreyedOn(const QImage& drawing, const QColor& face) {
    constexpr double Greyed = 3.5;
    const double faceLuminance = RelativeLuminance(face);
    std::unordered_map<QRgb, QRgb> greys;
    QImage out = drawing.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QRgb pixel = out.pixel(x, y);
            if (qAlpha(pixel) == 0) continue;
            const auto [grey, fresh] = greys.try_emplace(pixel);
            if (fresh) {
                const double luminance = RelativeLuminance(QColor(pixel));
                const double ratio = std::min(ContrastRatio(QColor(pixel), face), Greyed);
                const double level = luminance >= faceLuminance
                                         ? std::min(1.0, ratio * (faceLuminance + 0.05) - 0.05)
                                         : std::max(0.0, (faceLuminance + 0.05) / ratio - 0.05);
                const int v = SrgbChannel(level);
                grey->second = qRgba(v, v, v, qAlpha(pixel));
            }
            out.setPixel(x, y, grey->second);
        }
    return out;
}
