// The drawing surface of the world map and the window's panels: a background picture
// with drawing on top, in pixels, x to the right and y downwards from the top-left
// corner. Points, lines, boxes and circles are set pixel by pixel (so that what is
// drawn is exact and the same on every platform); text goes through QPainter. Whatever
// falls outside the surface is clipped.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>

namespace viewring {

class Canvas {
public:
    enum Shape { Plain, Box, BoxFill };  // a line, an outlined box, a filled box
    // Draw modes: CopyPen draws; Nop draws nothing, so a point only moves the position.
    enum Mode { Nop = 11, CopyPen = 13 };
    enum Style { Solid = 0, Dotted = 2 };  // draw styles of lines

    Canvas(int width, int height);

    // The picture shown under the drawing; it is scaled to the surface when its size
    // differs. Replacing it shows the new picture at once, without the old drawing.
    void setPicture(const QImage& picture);
    // Erases all drawing and text, leaving the picture; the current position goes
    // back to the top-left corner.
    void Cls();

    // Sets one point, in the fore colour when no colour is given; it becomes the
    // current position.
    void PSet(double x, double y);
    void PSet(double x, double y, QRgb colour);
    // A line, an outlined box filled with the fill colour, or a filled box, from the
    // first point to the second (absolute), or to first + offset (LineStep). The current
    // position becomes the second point.
    void Line(double x1, double y1, double x2, double y2, QRgb colour, Shape shape = Plain);
    void LineStep(double x1, double y1, double dx, double dy, QRgb colour,
                  Shape shape = Plain);
    // A circle outlined in the colour, its inside filled with the fill colour.
    void Circle(double x, double y, double r, QRgb colour);
    // Writes the text at the current position in the fore colour and the surface's
    // font; the current position then moves to the start of the next line.
    void Print(const QString& text);

    QRgb ForeColor = qRgb(0, 0, 0);
    QRgb FillColor = qRgb(0, 0, 0);
    Mode DrawMode = CopyPen;
    Style DrawStyle = Solid;
    float CurrentX = 0;
    float CurrentY = 0;
    QFont Font;

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    // The picture with the drawing on it, as shown.
    const QImage& image() const { return image_; }
    QRgb pixel(int x, int y) const { return image_.pixel(x, y) | 0xff000000u; }

private:
    // The drawing's pixels through one pointer and a stride, taken once per drawing
    // call: points outside the surface are clipped.
    struct Raster {
        QRgb* bits;
        long stride, width, height;
        bool inside(long x, long y) const { return x >= 0 && y >= 0 && x < width && y < height; }
        void set(long x, long y, QRgb colour) const {
            if (inside(x, y)) bits[y * stride + x] = colour | 0xff000000u;
        }
    };
    Raster raster();
    void plot(long x, long y, QRgb colour);
    // A line's pixels; returns the dot pattern's phase after its last pixel.
    unsigned stroke(const Raster& r, long x1, long y1, long x2, long y2, QRgb colour,
                    unsigned phase);
    bool drawing() const { return DrawMode != Nop; }

    QImage picture_;
    QImage image_;
};

}  // namespace viewring
