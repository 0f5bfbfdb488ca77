// Printing on the default printer or into a PDF file: the lines are laid out in a
// fixed-pitch face, so that the tab columns of the listings line up, from the top of
// the page down; a full page goes on to a new one.
#include "qtprinter.h"

#include <QBuffer>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "conventions.h"
#include "printpaint.h"

namespace viewring {

namespace {

// Printouts of one second saved as PDF files at the most: "Printout <time>.pdf", then
// " (2)" and on up to this number.
constexpr int kMaxPrintouts = 1000;

// The width of the widest line of a document.
class WidthSurface : public LineSurface {
public:
    explicit WidthSurface(QPaintDevice& dev) : dev_(dev) {}
    QPaintDevice* device() override { return &dev_; }
    void text(double x, const QString& s, const QFont& font) override {
        widest = std::max(widest, x + QFontMetricsF(font, &dev_).horizontalAdvance(s));
    }
    void endline(double) override {}
    double widest = 0;

private:
    QPaintDevice& dev_;
};

// The lines laid out on the pages of one document, scaled by `scale`.
class PageSurface : public LineSurface {
public:
    PageSurface(QPagedPaintDevice& dev, QPainter& p, double scale)
        : dev_(dev), p_(p), height_(p.viewport().height() / scale) {}
    QPaintDevice* device() override { return &dev_; }
    void text(double x, const QString& s, const QFont& font) override {
        QFontMetricsF fm(font, &dev_);
        if (y_ > 0 && y_ + fm.height() > height_) newpage();
        p_.setFont(font);
        p_.drawText(QPointF(x, y_ + fm.ascent()), s);
    }
    void endline(double height) override {
        y_ += height;
        if (y_ + height > height_) newpage();
    }

private:
    void newpage() {
        dev_.newPage();
        y_ = 0;
    }
    QPagedPaintDevice& dev_;
    QPainter& p_;
    double height_;  // of the page, in the units of the lines
    double y_ = 0;
};

// Prints at `size` points until a line sets another; `size` is left at the size the
// document ended with, which the printer then holds for the next document.
bool paint(QPagedPaintDevice& dev, const std::vector<PrintLine>& lines, double& size,
           std::string* why) {
    QPainter p;
    if (!p.begin(&dev)) {
        if (why) *why = "The printer could not be started.";
        return false;
    }
    QFont font("Liberation Mono");
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSizeF(size);
    // A line wider than the page makes the whole document smaller, so that nothing
    // is cut off at the right edge.
    QFont measured = font;
    WidthSurface width(dev);
    layoutlines(lines, measured, width);
    double scale = width.widest > p.viewport().width() ? p.viewport().width() / width.widest : 1.0;
    p.scale(scale, scale);
    PageSurface surface(dev, p, scale);
    layoutlines(lines, font, surface);
    size = font.pointSizeF();
    if (!p.end()) {
        if (why) *why = "The document could not be finished.";
        return false;
    }
    return true;
}

}  // namespace

QtPrinter::QtPrinter(std::function<void(const std::string&)> tell) : tell_(std::move(tell)) {}

bool QtPrinter::printdoc(const std::vector<PrintLine>& lines, std::string* why) {
    if (lines.empty()) return true;  // an ended document with nothing in it
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                             QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    QPrinterInfo info = defaultprinter();
    if (pdffile.empty() && !info.isNull()) {
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setPageLayout(layout);
        printer.setDocName("Viewring listing");
        return paint(printer, lines, defaultsize, why);
    }

    // No printer: the document becomes a PDF file in the start directory.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(300);
        pdf.setPageLayout(layout);
        pdf.setTitle("Viewring listing");
        if (!paint(pdf, lines, defaultsize, why)) return false;
    }
    const std::string doc(bytes.constData(), size_t(bytes.size()));
    std::string name = pdffile;
    std::string reason;
    bool saved;
    if (!name.empty()) {
        saved = writefileatomic(name, doc, &reason);
    } else {
        // Named by the time; a second printout within the same second gets a number.
        // Each name is created exclusively, so that a printout never replaces a file,
        // whatever appears under the name meanwhile.
        const std::string stem =
            "Printout " + now().toString("yyyy-MM-dd hh-mm-ss").toStdString();
        name = stem + ".pdf";
        int err = writefilenew(name, doc);
        for (int k = 2; err == EEXIST && k <= kMaxPrintouts; ++k) {
            name = stem + " (" + std::to_string(k) + ").pdf";
            err = writefilenew(name, doc);
        }
        saved = err == 0;
        if (!saved) reason = std::strerror(err);
    }
    if (!saved) {
        if (why) *why = "The printout could not be saved as " + name + ": " + reason;
        return false;
    }
    if (tell_ && pdffile.empty())
        tell_("No printer is set up. The printout was saved as the file \"" + name + "\".");
    return true;
}

}  // namespace viewring
