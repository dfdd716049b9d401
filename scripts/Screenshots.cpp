// Makes the README's screenshots: runs Zarnit's windows on the screen it is given (Xvfb with a
// window manager, from scripts/screenshots.sh), sets each scene up and grabs it with its frame.
#include "PictureFiles.h"
#include "TextInsertDialog.h"
#include "Tovrik.h"
#include "Tovrik_dataForm.h"
#include "ZarnitApplication.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTest>

#include <cstdio>

namespace {

// Waits for the window manager to frame the window, then grabs it as the screen shows it.
bool Grab(QWidget &window, const QString &path)
{
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    QTest::qWait(500);
    const QRect frame = window.frameGeometry();
    const QPixmap shot = window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    std::printf("%s\n", qPrintable(path));
    return shot.save(path);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    PrepareApplication(application);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs"));
    ZarnitWindows windows;
    windows.Form1->show();
    // The output window opens when the main window is first activated.
    if (!QTest::qWaitForWindowActive(windows.Form1.get()) || !QTest::qWaitForWindowExposed(windows.Form4.get())) {
        std::fprintf(stderr, "the windows did not come up\n");
        return 1;
    }

    TextInsertDialog text(windows.Form1->Picture(), 2, windows.Form1.get());
    text.findChild<QFontComboBox *>(QStringLiteral("FontBox"))->setCurrentFont(QFont(QStringLiteral("DejaVu Sans")));
    text.findChild<QSpinBox *>(QStringLiteral("PixelSize"))->setValue(22);
    text.findChild<QCheckBox *>(QStringLiteral("Bold"))->setChecked(true);
    text.findChild<QCheckBox *>(QStringLiteral("FitWidth"))->setChecked(true);
    text.findChild<QLineEdit *>(QStringLiteral("TextLine"))->setText(QStringLiteral("Zarnit"));
    text.show();
    if (!Grab(text, folder.filePath(QStringLiteral("text-dialog.png")))) {
        std::fprintf(stderr, "the text dialog could not be grabbed\n");
        return 1;
    }
    return 0;
}
