// The main window's construction, its activation and close events, and the services
// it gives the engine.
#include "display.h"
#include "qtprinter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDateTime>
#include <QFrame>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

static void initresources() {
#ifdef VIEWRING_RESOURCES
    Q_INIT_RESOURCE(resources);
#endif
}

namespace viewring {

Display::Display(QWidget* parent) : QMainWindow(parent), engine(*this) {
    initresources();
    mmc = std::make_unique<Sound>();
    printer = std::make_unique<QtPrinter>(
        [this](const std::string& t) { msgbox(MsgIcon::Information, "Print", t); });
    showmessage = [this](MsgIcon icon, const QString& title, const QString& text) {
        QMessageBox::Icon icons[] = {QMessageBox::Information, QMessageBox::Warning,
                                     QMessageBox::Critical, QMessageBox::Question};
        QMessageBox box(icons[int(icon)], title, text, QMessageBox::Ok, isVisible() ? this : nullptr);
        box.setTextFormat(Qt::PlainText);  // a message may quote a name from a file
        box.exec();
    };
    endprogram = [] { QCoreApplication::exit(0); };
    beep = [] { QApplication::beep(); };
    setWindowIcon(QIcon(":/viewring.png"));
    buildcontrols();
    buildmenus();
    // Each room of the window connects its own controls and menu items.
    connectbuttons();
    connecttimebar();
    connectchooser();
    connectpanels();
    connectpasslists();
    connectdaylistings();
    connectmenus();
    plaintext(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &Display::focuschanged);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Display::timer1_timer);
    // The timer starts when start-up has ended, at the first activation: no tick
    // reaches a half-started engine while a start-up message is shown.

    // The window keeps its designed size: no maximising, no resizing.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

Display::~Display() = default;

// The window becomes active again after another window of the tracker had the focus
// (a dialog of its own, not a message box nor the help viewer, which stands beside the
// map like another program's window), or for the first time. Menus, tooltips and
// other popups are no windows of their own here: their coming and going is ignored.
// A window manager hands the focus back some time after a dialog closes, when a dialog
// that deletes itself on closing may be gone already: what the window was is kept as
// it got the focus.
void Display::focuschanged(QWindow* w) {
    if (!w) return;  // the focus went to another program
    if (w->type() == Qt::Popup || w->type() == Qt::ToolTip) return;
    if (w == windowHandle()) {
        bool back = lastfocus_ != w && lastwasdialog_;
        lastfocus_ = w;
        if (!activated_ || back) Form_Activate();
        return;
    }
    lastfocus_ = w;
    lastwasdialog_ = false;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == w && top != this && top != helpwindow &&
            !qobject_cast<QMessageBox*>(top))
            lastwasdialog_ = true;
}

void Display::returnfromdialog() {
    if (exiting_) return;
    lastfocus_ = windowHandle();
    lastwasdialog_ = false;
    if (isVisible()) activateWindow();
    // The activation runs once the dialog's command has ended and the closed dialog is
    // gone: its redraw yields to the event queue, where a command may already open the
    // dialog again.
    QTimer::singleShot(0, this, [this] {
        if (!exiting_) Form_Activate();
    });
}

// The first activation comes when the window is first shown, also when the window
// system does not give it the focus at once.
void Display::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!activated_)
        QTimer::singleShot(0, this, [this] {
            if (!activated_ && isVisible()) Form_Activate();
        });
}

// A fixed-layout window is never maximised or full-screen: such a request of the window
// system is undone, and the window keeps its designed size where it stands.
void Display::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange) return;
    Qt::WindowStates big = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (windowState() & big) setWindowState(windowState() & ~big);
}

void Display::closeEvent(QCloseEvent* e) {
    int16_t Cancel = 0;
    Form_UnLoad(Cancel);
    if (Cancel) e->ignore();
    else e->accept();
}

void Display::loadcurrent() {
    const int16_t cur = engine.quickslots.cursat;
    if (cur >= 1 && cur <= engine.keptable.nsats) engine.initsat(cur);
}

std::string Display::slotname(int object) const {
    if (object < -1 || object >= kSlots - 1) return "";
    return engine.keptable.satname[object + 1];
}

// The engine's window services.

LocalTime Display::now() {
    if (clock) return clock();
    QDateTime t = QDateTime::currentDateTime();
    return {t.date().year(), t.date().month(), t.date().day(),
            t.time().hour(), t.time().minute(), t.time().second()};
}

void Display::msgbox(MsgIcon icon, const std::string& title, const std::string& text) {
    showmessage(icon, QString::fromLatin1(title), QString::fromLatin1(text));
}

void Display::stoptimer() {
    timeron_ = false;
    Timer1->stop();
}

// The four map pictures; a picture that cannot be loaded leaves a plain blue map.
void Display::setmap(int picture) {
    QImage img(QString(":/map%1.png").arg(picture));
    if (img.isNull()) {
        img = QImage(Map->canvas.width(), Map->canvas.height(), QImage::Format_RGB32);
        img.fill(qRgb(0, 0, 128));
    }
    Map->canvas.setPicture(img);
    Map->update();
}

void Display::setep(int index, const std::string& text) {
    if (index >= 0 && index < 5) Ep[index]->setText(QString::fromLatin1(text));
}

void Display::setlabel1(const std::string& text) { Label1->setText(QString::fromLatin1(text)); }

void Display::setlabel2(const std::string& text) { Label2->setText(QString::fromLatin1(text)); }

std::string Display::epochcaption6() { return Epoch_n[6]->text().toLatin1().toStdString(); }

void Display::setfirstbutton(const std::string& caption) {
    QuickSat[0]->setText(QString::fromLatin1(caption));
}

}  // namespace viewring
