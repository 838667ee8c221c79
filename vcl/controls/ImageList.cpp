/*
 * Keeps each added picture's drawings in order and hands them out by index: Add appends and
 * returns the new index, while Pixmap and Icon return empty results for any index outside 0 to
 * Count() - 1.
 */
#include "ImageList.h"

#include "PictureImages.h"

#include <QIcon>
#include <QPixmap>

TImageList::TImageList() = default;
TImageList::~TImageList() = default;

int TImageList::Add(const TPictureDrawings& drawings) {
    pictures_.emplace_back(drawings);
    // After the append the new picture is last, so the first one added gets 0 and the third gets
    // 2.
    return Count() - 1;
}

int TImageList::Count() const {
    return static_cast<int>(pictures_.size());
}

QPixmap TImageList::Pixmap(int index) const {
    if (index < 0 || index >= Count()) return QPixmap();
    return QPixmap::fromImage(pictures_[static_cast<std::size_t>(index)].At(Width(), false));
}

QIcon TImageList::Icon(int index) const {
    if (index < 0 || index >= Count()) return QIcon();
    return pictures_[static_cast<std::size_t>(index)].Icon();
}
