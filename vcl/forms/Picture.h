#pragma once
// A picture as a form gives it: drawn in XPM at 16 × 16 pixels, drawn again at 32 × 32 for screens
// of twice the density, and the colours that turn both into the drawing for a dark face. Turning
// it into what the screen shows, at the size the screen wants, is the framework's business
// (PictureImages).

#include "Exception.h"

#include <vector>

// XPM data: the header line, the colour lines, then one line of characters per pixel row.
using TXpmData = const char* const*;

struct TPictureDrawings {
    TXpmData Small = nullptr; // 16 × 16
    TXpmData Large = nullptr; // 32 × 32: the same picture, or none
    // XPM colour lines ("# c #FFFFFF") that take the place of the lines of the same key in the
    // drawing for a dark face, on which black lines would vanish; none: it reads on any face.
    std::vector<const char*> DarkColors;
};

// Picture data that is no image, or an image of another size than asked for.
class EInvalidGraphic : public Exception {
  public:
    using Exception::Exception;
};
