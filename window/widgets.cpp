#include "widgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <QToolButton>

namespace viewring {

QFont face(const char* family, double points, bool bold) {
    QFont f(family);
    f.setPixelSize(int(points * 96 / 72 + 0.5));
    f.setBold(bold);
    return f;
}

void plaintext(QWidget* window) {
    for (QLabel* l : window->findChildren<QLabel*>()) l->setTextFormat(Qt::PlainText);
}

QString plaintitle(QString text) { return text.replace("[*]", "[*][*]"); }

void setcolour(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
    QPalette pal = w->palette();
    if (pal.color(role) == colour) return;
    pal.setColor(role, colour);
    w->setPalette(pal);
    if (role == QPalette::Window) w->setAutoFillBackground(true);
}

MapView::MapView(int width, int height, QWidget* parent)
    : QWidget(parent), canvas(width, height) {
    setFixedSize(width, height);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MapView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, canvas.image());
}

void FitLabel::paintEvent(QPaintEvent* e) {
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    qreal wide = QFontMetricsF(font()).horizontalAdvance(text());
    if (text().isEmpty() || text().contains('\n') || wide <= r.width() || font().pixelSize() <= 0) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    QFont f = font();
    f.setPixelSize(std::max(6, int(f.pixelSize() * r.width() / wide)));
    while (f.pixelSize() > 6 && QFontMetricsF(f).horizontalAdvance(text()) > r.width())
        f.setPixelSize(f.pixelSize() - 1);
    p.setFont(f);
    style()->drawItemText(&p, r, int(alignment()), palette(), isEnabled(), text(),
                          foregroundRole());
}

// The label takes its presses itself: a press on it never reaches the control it lies
// on (a panel's title over the panel).
void ClickLabel::mousePressEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() == Qt::LeftButton) emit clicked();
}

// The window system delivers a double click as a press, a release and then the double
// click in place of the second press: the first press was the Click, the double click
// is the DblClick only, not another press.
void ClickLabel::mouseDoubleClickEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() == Qt::LeftButton) emit doubleClicked();
}

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(up_, &QToolButton::clicked, this, &UpDown::upClick);
    connect(down_, &QToolButton::clicked, this, &UpDown::downClick);
}

void UpDown::resizeEvent(QResizeEvent*) {
    int h = height() / 2;
    up_->setGeometry(0, 0, width(), h);
    down_->setGeometry(0, h, width(), height() - h);
}

}  // namespace viewring
