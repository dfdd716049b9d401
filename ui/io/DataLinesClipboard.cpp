// Data lines in and out through the clipboard.
#include "io/DataLinesClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

DataParseResult DataLinesFromClipboard(const DataOptions &options)
{
    const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
    return ParseDataText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), options);
}

void CopyDataLines(const QString &text)
{
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    QGuiApplication::clipboard()->setText(lines);
}
