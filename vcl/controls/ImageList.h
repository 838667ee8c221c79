#pragma once
// A list of pictures with transparency, each drawn at 16 × 16 pixels (and at 32 × 32 for screens
// of twice the density, and in other colours for a dark face), that tool buttons, menu entries and
// actions show by index at 16 × 16 layout pixels. Its icons pick the drawing for the button face
// and the size for the screen whenever they are painted; how a control draws one is its own.

#include "Control.h"
#include "Picture.h"

#include <vector>

class PictureImages;
class QIcon;
class QPixmap;

class TImageList : public TComponent {
  public:
    TImageList();
    ~TImageList() override;

    // Appends the picture and returns its index. Fails with EInvalidGraphic, adding nothing, when
    // a drawing is no XPM image or not of its size (16 × 16, 32 × 32).
    int Add(const TPictureDrawings& drawings);
    int Add(TXpmData xpm) { return Add(TPictureDrawings{xpm, nullptr, {}}); }
    int Count() const;
    int Width() const { return 16; }
    int Height() const { return 16; }

    // The picture at `index` as drawn at 16 × 16 for a light face, with its transparent pixels.
    // Out of range (-1 is "no image") they are empty, and a control shows nothing.
    QPixmap Pixmap(int index) const;
    QIcon Icon(int index) const;

  private:
    std::vector<PictureImages> pictures_;
};
