// The wait window's one label, shown while a clipboard command works so that the user sees why the
// main window does not answer.
#include "windows/Tovrik_Form2.h"

#include "widgets/CaptionFit.h"
#include "windows/WindowFrame.h"

#include <QLabel>

TForm2::TForm2(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Info"));
    MakeFixedWindow(this, QSize(244, 73));
    setAttribute(Qt::WA_QuitOnClose, false);

    auto *label1 = new QLabel(QStringLiteral("Bitte warten..."), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(16, 16, 111, 24);
    QFont large = WindowFont();
    large.setPixelSize(19);
    label1->setFont(large);

    auto *label2 = new QLabel(QStringLiteral("Eine größere Menge Daten wird verarbeitet..."), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setGeometry(16, 48, 212, 13);
    FitCaptionsWhenShown(this);
}
