// The list-box writer of listing rows and the height of a list box of all its rows.
#include "listwidgets.h"

#include <QScrollBar>
#include <algorithm>

#include "printpaint.h"
#include "widgets.h"

namespace viewring {

void addrow(QListWidget* list, const std::string& row, bool sorted) {
    QString text = latin1(row);
    int at = list->count();
    if (sorted) {
        // Latin-1 texts compare by character code as UTF-16 code units.
        int lo = 0, hi = list->count();
        while (lo < hi) {
            int m = (lo + hi) / 2;
            if (QString::compare(text, list->item(m)->text(), Qt::CaseSensitive) < 0) hi = m;
            else lo = m + 1;
        }
        at = lo;
    }
    list->insertItem(at, text);
}

std::vector<std::string> listrows(const QListWidget* list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list->count(); ++i) {
        QByteArray b = list->item(i)->text().toLatin1();
        rows.emplace_back(b.constData(), size_t(b.size()));
    }
    return rows;
}

void rowsheight(QListWidget* list, int twips) {
    const int frame = 2 * list->frameWidth();
    int need = 0;
    for (int i = 0; i < list->count(); ++i) need += list->sizeHintForRow(i);
    // In a box of that height the rows do not scroll up and down, so no vertical bar
    // narrows it.
    if (need > 0 && list->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
        list->sizeHintForColumn(0) > list->width() - frame)
        need += list->horizontalScrollBar()->sizeHint().height();
    if (need > 0) need += frame;
    setheight(list, std::max(tw(twips), need));
}

void setheight(QListWidget* list, int pixels) {
    if (const QWidget* window = list->parentWidget())
        pixels = std::min(pixels, std::max(0, window->height() - list->y()));
    list->resize(list->width(), pixels);
}

}  // namespace viewring
