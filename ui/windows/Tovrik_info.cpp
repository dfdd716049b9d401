// The info window's labels and its button, laid out at fixed places as the other windows are.
#include "windows/Tovrik_info.h"

#include "generated/ZarnitVersion.h"
#include "widgets/CaptionFit.h"
#include "widgets/Glyphs.h"
#include "windows/WindowFrame.h"

#include <QLabel>
#include <QPushButton>

TForm3::TForm3(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Info"));
    MakeFixedWindow(this, QSize(267, 174));
    // The application's quitting is not tied to closing this window; only other windows can count
    // toward that.
    setAttribute(Qt::WA_QuitOnClose, false);

    // One bold font at 19 pixels is made once and given to all three labels in the loop below.
    QFont comic(QStringLiteral("Comic Sans MS"));
    comic.setPixelSize(19);
    comic.setBold(true);
    // Each row gives a label's object name, its client rectangle and its caption; the loop makes
    // one label per row, in this order.
    const struct {
        const char *name;
        QRect geometry;
        QString text;
    } labels[] = {
        {"Label1", {16, 16, 145, 27}, QString::fromLatin1(VersionedTitle)},
        {"Label3", {16, 80, 236, 23}, QStringLiteral("zarnit.example.org")},
        {"Label2", {16, 104, 192, 23}, QStringLiteral("© 2026 Zarnit-Team")},
    };
    for (const auto &line : labels) {
        auto *label = new QLabel(line.text, this);
        label->setObjectName(QString::fromLatin1(line.name));
        label->setGeometry(line.geometry);
        label->setFont(comic);
    }

    // The button does nothing but close the dialog, through BitBtn1Click.
    auto *ok = new QPushButton(Glyph("tick"), QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setGeometry(88, 136, 75, 25);
    connect(ok, &QPushButton::clicked, this, &TForm3::BitBtn1Click);
    // This runs after all the labels and the button exist, so it is the last step of construction.
    FitCaptionsWhenShown(this);
}

void TForm3::BitBtn1Click() { close(); }
