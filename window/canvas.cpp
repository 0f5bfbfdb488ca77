// The drawing surface: pixel raster operations on a QImage, text through QPainter.
#include "canvas.h"

#include <QPainter>
#include <cmath>
#include <cstdlib>

namespace viewring {

namespace {

// Pixel coordinates from the drawing calls' real numbers: nearest whole pixel, kept
// within a range where the line walk stays short and no sum overflows.
long pix(double v) {
    if (std::isnan(v)) return 0;
    if (v > 100000) return 100000;
    if (v < -100000) return -100000;
    return std::lround(v);
}

}  // namespace

Canvas::Canvas(int width, int height)
    : picture_(width, height, QImage::Format_RGB32), image_(width, height, QImage::Format_RGB32) {
    picture_.fill(qRgb(0, 0, 0));
    image_ = picture_;
}

void Canvas::setPicture(const QImage& picture) {
    QImage p = picture.convertToFormat(QImage::Format_RGB32);
    if (p.size() != image_.size()) p = p.scaled(image_.size());
    picture_ = p;
    image_ = picture_;
}

void Canvas::Cls() {
    image_ = picture_;
    image_.detach();
    CurrentX = 0;
    CurrentY = 0;
}

Canvas::Raster Canvas::raster() {
    return {reinterpret_cast<QRgb*>(image_.bits()), image_.bytesPerLine() / 4, image_.width(),
            image_.height()};
}

void Canvas::plot(long x, long y, QRgb colour) { raster().set(x, y, colour); }

// Bresenham's walk from the first point to the second, both ends included. A dotted
// line sets two pixels and skips two, from the pattern's start at `phase`. The steps are
// chosen without branches (the choice changes from pixel to pixel and would be
// mispredicted), and a line with both ends on the surface, which cannot leave it, is
// drawn without the clipping test.
unsigned Canvas::stroke(const Raster& r, long x1, long y1, long x2, long y2, QRgb colour,
                        unsigned phase) {
    const long dx = std::labs(x2 - x1), dy = -std::labs(y2 - y1);
    const long sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    const bool dotted = DrawStyle == Dotted;
    const bool inside = r.inside(x1, y1) && r.inside(x2, y2);
    const QRgb pixel = colour | 0xff000000u;
    QRgb* const bits = r.bits;  // in registers: the stores cannot change them
    const long stride = r.stride;
    long err = dx + dy;
    for (;;) {
        if (!dotted || (phase & 3u) < 2) {
            if (inside) bits[y1 * stride + x1] = pixel;
            else r.set(x1, y1, colour);
        }
        phase += dotted;
        if (x1 == x2 && y1 == y2) break;
        const long e2 = 2 * err;
        const bool stepx = e2 >= dy, stepy = e2 <= dx;
        err += (stepx ? dy : 0) + (stepy ? dx : 0);
        x1 += stepx ? sx : 0;
        y1 += stepy ? sy : 0;
    }
    return phase;
}

void Canvas::PSet(double x, double y) { PSet(x, y, ForeColor); }

void Canvas::PSet(double x, double y, QRgb colour) {
    if (drawing()) plot(pix(x), pix(y), colour);
    CurrentX = float(x);
    CurrentY = float(y);
}

void Canvas::Line(double x1, double y1, double x2, double y2, QRgb colour, Shape shape) {
    CurrentX = float(x2);
    CurrentY = float(y2);
    if (!drawing()) return;
    long ax = pix(x1), ay = pix(y1), bx = pix(x2), by = pix(y2);
    const Raster r = raster();
    // Each line command starts the dot pattern afresh, so a line drawn twice sets the
    // same pixels.
    if (shape == Plain) {
        stroke(r, ax, ay, bx, by, colour, 0);
        return;
    }
    long left = std::min(ax, bx), right = std::max(ax, bx);
    long top = std::min(ay, by), bottom = std::max(ay, by);
    QRgb inside = shape == BoxFill ? colour : FillColor;
    for (long y = std::max(top, 0L); y <= std::min(bottom, long(r.height) - 1); ++y)
        for (long x = std::max(left, 0L); x <= std::min(right, long(r.width) - 1); ++x)
            r.set(x, y, inside);
    if (shape == Box) {
        unsigned phase = stroke(r, left, top, right, top, colour, 0);
        phase = stroke(r, right, top, right, bottom, colour, phase);
        phase = stroke(r, right, bottom, left, bottom, colour, phase);
        stroke(r, left, bottom, left, top, colour, phase);
    }
}

void Canvas::LineStep(double x1, double y1, double dx, double dy, QRgb colour, Shape shape) {
    Line(x1, y1, x1 + dx, y1 + dy, colour, shape);
}

// The disc is every pixel within r of the centre (r + 1/2 squared, so that small
// circles come out round); its rim, the pixels with a neighbour outside it, takes the
// outline colour and the rest the fill colour.
void Canvas::Circle(double x, double y, double r, QRgb colour) {
    CurrentX = float(x);
    CurrentY = float(y);
    if (!drawing() || !(r >= 0)) return;
    long cx = pix(x), cy = pix(y), ri = std::min(pix(r), 5000L);
    double lim = (ri + 0.5) * (ri + 0.5);
    auto inside = [&](long dx, long dy) { return double(dx * dx + dy * dy) <= lim; };
    const Raster px = raster();
    for (long dy = -ri; dy <= ri; ++dy) {
        if (cy + dy < 0 || cy + dy >= px.height) continue;
        for (long dx = -ri; dx <= ri; ++dx) {
            if (!inside(dx, dy)) continue;
            bool rim = !inside(dx + 1, dy) || !inside(dx - 1, dy) || !inside(dx, dy + 1) ||
                       !inside(dx, dy - 1);
            px.set(cx + dx, cy + dy, rim ? colour : FillColor);
        }
    }
}

void Canvas::Print(const QString& text) {
    QPainter p(&image_);
    p.setFont(Font);
    p.setPen(QColor::fromRgb(ForeColor));
    QFontMetricsF fm(Font, &image_);
    p.drawText(QPointF(CurrentX, CurrentY + fm.ascent()), text);
    CurrentX = 0;
    CurrentY += float(fm.height());
}

}  // namespace viewring
