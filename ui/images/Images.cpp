#include "Images.h"

// Each file defines one static array named after the file.
#include "Arrowhead.xpm"
#include "Arrowhead32.xpm"
#include "Copy.xpm"
#include "Copy32.xpm"
#include "Cut.xpm"
#include "Cut32.xpm"
#include "Delete.xpm"
#include "Delete32.xpm"
#include "Magnifier.xpm"
#include "Magnifier32.xpm"
#include "Paste.xpm"
#include "Paste32.xpm"
#include "RightArrow.xpm"
#include "RightArrow32.xpm"
#include "Sun.xpm"
#include "Sun32.xpm"
#include "Undo.xpm"
#include "Undo32.xpm"
#include "WritingHand.xpm"
#include "WritingHand32.xpm"

// On a dark face black outlines and lines turn white or silver, navy ones cyan, grey ones silver;
// fills, paper and the lines of text on paper keep their colours.
const TPictureDrawings ImageListPictures[ImageListPictureCount] = {
    {Copy_xpm, Copy32_xpm, {"# c #C0C0C0", "n c #00FFFF"}},
    {Cut_xpm, Cut32_xpm, {"# c #C0C0C0", "n c #00FFFF"}},
    {Delete_xpm, Delete32_xpm, {"# c #FFFFFF"}},
    {Paste_xpm, Paste32_xpm, {"# c #C0C0C0"}},
    {Undo_xpm, Undo32_xpm, {"n c #00FFFF"}},
    {RightArrow_xpm, RightArrow32_xpm, {"# c #FFFFFF"}},
    {WritingHand_xpm, WritingHand32_xpm, {"# c #C0C0C0", "g c #C0C0C0"}},
    {Arrowhead_xpm, Arrowhead32_xpm, {"# c #FFFFFF"}},
    {Sun_xpm, Sun32_xpm, {"# c #FFFFFF", "g c #C0C0C0"}},
    {Magnifier_xpm, Magnifier32_xpm, {"k c #FFFFFF", "m c #FFFF00"}},
};

const TPictureDrawings& IconPicture = ImageListPictures[IconPictureIndex];
