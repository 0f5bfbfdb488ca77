// The list-box writer of listing rows.
#include "listwidgets.h"

#include "printpaint.h"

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

}  // namespace viewring
