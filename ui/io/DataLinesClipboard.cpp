// Data lines through the clipboard: the output text copied as one block, and pasted text read
// back by the core's readers within a size bound.
#include "io/DataLinesClipboard.h"

#include "formats/InputLimit.h"
#include "text/TextSpelling.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// The most text read from the clipboard, counted in UTF-8, as much as of a file: room for the text
// of the largest document (1000 frames of 4096 Data lines, about 246 MB) and little enough to read
// at once.
constexpr qsizetype MostTextBytes = static_cast<qsizetype>(MostInputBytes);

} // namespace

DataParseResult DataLinesFromClipboard(const DataOptions &options)
{
    const QString clipboard = QGuiApplication::clipboard()->text();
    // A character takes a byte or more in UTF-8, so a text of too many is refused unconverted.
    const QByteArray text = clipboard.size() > MostTextBytes ? QByteArray() : clipboard.toUtf8();
    if (clipboard.size() > MostTextBytes || text.size() > MostTextBytes) {
        DataParseResult refused;
        refused.error = "Die Zwischenablage hält mehr als " + std::to_string(MostInputBytes >> 20) +
                        " MiB Text; so viel liest Zarnit nicht.";
        return refused;
    }
    return ParseDataText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), options);
}

void CopyDataLines(const std::string &text)
{
    // As bytes: the text of a long animation would take twice the room as a string of characters.
    auto *data = new QMimeData;
    data->setData(QStringLiteral("text/plain"), QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    QGuiApplication::clipboard()->setMimeData(data);
}
