/*
 * Turns picture numbers into pixmaps and icons by rendering SVG files from the compiled-in
 * resources. Each lookup goes through the resource name, which first makes sure the resources are
 * registered. A missing or unreadable picture gives an empty size or a null pixmap, so callers can
 * test for it. Caption areas are kept here as fractions, so that they hold at any drawn size.
 */
#include "transfer/screens/elements/artwork.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

// A static library's resources are registered by name.
static void InitArtworkResource() {
    // The macro has to be used outside any namespace, which is why this function stands apart from
    // the others.
    Q_INIT_RESOURCE(hxrtransfer_art);
}

namespace hxr::transfer {
namespace {

void EnsureResource() {
    // A static local is initialised once, even with several threads, so later calls cost next to
    // nothing.
    static const bool done = [] {
        InitArtworkResource();
        return true;
    }();
    (void)done;
}

}  // namespace

QString ArtResource(int number) {
    EnsureResource();
    return QStringLiteral(":/art/%1.svg").arg(number);
}

QSize ArtSize(int number) {
    const QString name = ArtResource(number);
    if (!QFile::exists(name)) return {};
    QSvgRenderer renderer(name);
    return renderer.isValid() ? renderer.defaultSize() : QSize();
}

QPixmap ArtPixmap(int number) {
    return ArtPixmap(number, ArtSize(number));
}

QPixmap ArtPixmap(int number, QSize size) {
    const QString name = ArtResource(number);
    // An empty size would give a null pixmap, on which a painter cannot start.
    if (size.isEmpty() || !QFile::exists(name)) return {};
    QSvgRenderer renderer(name);
    if (!renderer.isValid()) return {};
    QPixmap pixmap(size);
    // A new pixmap's contents are undefined; without this, the picture's transparent parts would
    // show leftovers.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

QIcon ArtIcon(int number) {
    QIcon icon;
    // Each size is rendered from the vector source instead of being scaled from one bitmap. For a
    // missing picture the pixmaps are null and the icon stays empty.
    for (int side : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(ArtPixmap(number, {side, side}));
    return icon;
}

// Values are x, y, width and height. Picture 157 in a frame of 100 by 40 gives a caption area from
// y 20, 18 high, over the full width.
QRectF ArtCaptionArea(int number) {
    switch (number) {
        case 157:
        case 159:
            return {0.0, 0.5, 1.0, 0.45};  // a picture above the caption
        case 160:
            return {0.26, 0.0, 0.70, 1.0};  // a sign at the left
        case 163:
            return {0.24, 0.0, 0.72, 1.0};
        case 161:
        case 162:
            return {0.27, 0.0, 0.71, 1.0};  // a small sign at the left
        case 166:
        case 167:
            return {0.26, 0.0, 0.70, 1.0};
        case 164:
        case 165:
        case 169:
            return {0.26, 0.0, 0.70, 1.0};  // a sign at the left
        case 156:
            return {0.06, 0.0, 0.94, 1.0};  // a thin accent at the left
        default:
            return {0.0, 0.0, 1.0, 1.0};
    }
}

}  // namespace hxr::transfer
