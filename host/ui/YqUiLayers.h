#pragma once
// The view's picture in two layers: the drawing (opaque) and what the view
// draws over it at a size in pixels (premultiplied, transparent where it
// draws nothing), laid one on the other, and moved together by a pan. The same arithmetic for a whole
// picture and for any part of it, so a picture painted in parts is the one
// painted whole.
#include <QImage>
#include <QRect>

namespace yqui {

inline constexpr QImage::Format kOverFormat = QImage::Format_ARGB32_Premultiplied;

// image = over laid on drawing, in rect (clipped to image). drawing is 32-bit
// opaque (it may be image itself), over of kOverFormat, all of one size.
void composeOver(QImage& image, const QImage& drawing, const QImage& over, const QRect& rect);

// Moves the pixels of a 32-bit image by dx, dy in place (a pan); what moves
// in at the edges is left as it was, for the caller to paint.
void scroll(QImage& image, int dx, int dy);

}  // namespace yqui
