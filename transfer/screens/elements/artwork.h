// The pictures of the screens, by resource number (":/art/<number>.svg"), drawn at any size.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <memory>

class QSvgRenderer;

namespace hxr::transfer {

// The resource name of picture `number` (screen backgrounds all share 196).
QString ArtResource(int number);

// The picture's own size; an empty size when there is no such picture.
QSize ArtSize(int number);

// The picture drawn at its own size, or at `size`; a null pixmap when there is none.
QPixmap ArtPixmap(int number);
QPixmap ArtPixmap(int number, QSize size);

// The program icon (128) at 16 to 256 pixels.
QIcon ArtIcon(int number);

// Where a button face leaves room for its caption, as a share of one frame (0..1 each way).
QRectF ArtCaptionArea(int number);

}  // namespace hxr::transfer
