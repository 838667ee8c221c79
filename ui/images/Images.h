#pragma once
// The main window's pictures, drawn as XPM in the files beside this one and compiled in: the ten
// images of its image list, in index order, and the icon of the window and the application. Each
// is drawn at 16 × 16 and again at 32 × 32 (the files named ...32.xpm) for screens of twice the
// density, with the colours that change for a dark button face, where black lines would vanish.
// Turning the data into images is left to the framework.

#include "Picture.h"

constexpr int ImageListPictureCount = 10;

// Index = the image index that the actions, the menu entries and the tool buttons name:
// 0 copy, 1 cut, 2 delete, 3 paste, 4 undo, 5 right arrow, 6 writing hand, 7 arrowhead (run),
// 8 sun (clear), 9 magnifying glass (find).
extern const TPictureDrawings ImageListPictures[ImageListPictureCount];

// The run button's arrowhead is also the icon: the same data, not a copy.
constexpr int IconPictureIndex = 7;
extern const TPictureDrawings& IconPicture;
