// Data lines in and out through the clipboard.
#include "DataLinesClipboard.h"

#include "DataParser.h"
#include "FormStyle.h"
#include "PictureHistory.h"

#include <QClipboard>
#include <QGuiApplication>

void DataLinesClipboard::Paste(const DataOptions &options)
{
    // The clipboard's text is handed to the parser as UTF-8 bytes; the view points into text, so
    // the parse must finish while text is alive.
    const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
    DataParseResult parsed =
        ParseDataText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), options);
    if (!parsed.ok) {
        WarnUser(window_, "DataLinesMessage",
                 QStringLiteral("Die Data-Zeilen können nicht eingefügt werden.\n\n%1")
                     .arg(QString::fromStdString(parsed.error)));
        return;
    }
    // The width box steps in twos; the added column is clear.
    const int width = parsed.picture.Width();
    // The width becomes even and at least 2: five statements give 6 columns, six stay 6, and none
    // give 2.
    parsed.picture.SetWidth(std::max(2, width + width % 2));
    history_.Replace(parsed.picture, QStringLiteral("Data-Zeilen einfügen"));
}

void DataLinesClipboard::Copy(const QString &text)
{
    QString lines = text;
    // Each LF becomes CR LF, the break the written texts use, and none is added after the last
    // line.
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    QGuiApplication::clipboard()->setText(lines);
}
