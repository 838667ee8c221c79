#pragma once
// A picture's drawings as images: for a light and for a dark face, at the sizes drawn, and at any
// other size made from them by whole pixels, so nothing is ever blurred; a greyed drawing for a
// disabled control. Its icon picks the drawing for the face and the size for the screen each time
// it is painted, so it follows a switch of colour scheme and the screen's density. Used inside the
// framework only.

#include "Picture.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <memory>
#include <vector>

// The sizes desktops show a window's or a program's icon at, from a title bar to an app grid.
constexpr int WindowIconSizes[] = {16, 32, 48, 64, 128, 256};

class PictureImages {
  public:
    // Fails with EInvalidGraphic when a drawing is no XPM image or not of its size (16 × 16,
    // 32 × 32).
    explicit PictureImages(const TPictureDrawings& drawings);

    // The picture at `size` × `size` pixels, drawn for a dark face or a light one.
    QImage At(int size, bool darkFace) const;
    // The same, greyed as a disabled control shows it on `face`: grey in the lightness of each
    // pixel, brought nearer to the face, but never nearer than 3.5:1 where the pixel was farther.
    QImage Disabled(int size, const QColor& face) const;

    // An icon that draws the picture for the application's button face (clBtnFace) as it is when
    // painted, at the size the screen wants.
    QIcon Icon() const;
    // An icon that holds the drawing for a light face at each of WindowIconSizes, for the window
    // manager, the task bar and the window switcher, which pick the size they show.
    QIcon WindowIcon() const;

  private:
    std::shared_ptr<const std::vector<QImage>> light_, dark_;
};

// The picture at `size` pixels from its drawings (ascending sizes): the one drawn at that size,
// else the largest whose size divides it, enlarged by whole pixels; else the largest that fits,
// enlarged by the largest whole factor that fits and centred on a transparent ground.
QImage DrawingAt(const std::vector<QImage>& drawings, int size);
// The drawing greyed for a disabled control on `face`, as PictureImages::Disabled says.
QImage GreyedOn(const QImage& drawing, const QColor& face);
