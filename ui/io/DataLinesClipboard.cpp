// Data lines through the clipboard: the output text copied as one block, and pasted text read
// back by the core's readers within a size bound.
#include "io/DataLinesClipboard.h"

#include "text/TextSpelling.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// The most text read from the clipboard, counted in UTF-8: far more than 1000 Data lines and the
// program around them, and little enough to read at once.
constexpr qsizetype MostTextBytes = qsizetype{64} * 1024 * 1024;

} // namespace

DataParseResult DataLinesFromClipboard(const DataOptions &options)
{
    const QString clipboard = QGuiApplication::clipboard()->text();
    // A character takes a byte or more in UTF-8, so a text of too many is refused unconverted.
    const QByteArray text = clipboard.size() > MostTextBytes ? QByteArray() : clipboard.toUtf8();
    if (clipboard.size() > MostTextBytes || text.size() > MostTextBytes) {
        DataParseResult refused;
        refused.error = "Die Zwischenablage hält mehr als 64 MiB Text; so viel liest Zarnit nicht.";
        return refused;
    }
    return ParseDataText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), options);
}

void CopyDataLines(const QString &text)
{
    QString lines = text;
    lines.replace(QLatin1Char('\n'),
                  QLatin1String(LineBreak.data(), static_cast<qsizetype>(LineBreak.size())));
    QGuiApplication::clipboard()->setText(lines);
}
