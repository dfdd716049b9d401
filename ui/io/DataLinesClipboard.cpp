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

// Plain text on the clipboard, made the first time a program asks for it: the whole text of a long
// animation costs nothing until it is pasted. Given as bytes, which take half the room of a string
// of characters.
class TextMadeWhenAsked : public QMimeData {
public:
    TextMadeWhenAsked(std::size_t roughSize, TextWriter write)
        : roughSize_(roughSize), write_(std::move(write))
    {
    }

    QStringList formats() const override { return {PlainText()}; }
    bool hasFormat(const QString &mimeType) const override { return mimeType == PlainText(); }

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override
    {
        if (mimeType != PlainText())
            return {};
        if (write_) {
            made_.reserve(static_cast<qsizetype>(roughSize_));
            write_([this](std::string_view piece) {
                made_.append(piece.data(), static_cast<qsizetype>(piece.size()));
            });
            // What it was written from is not kept longer than needed.
            write_ = nullptr;
        }
        if (type.id() == QMetaType::QString)
            return QString::fromUtf8(made_);
        return made_;
    }

private:
    static QString PlainText() { return QStringLiteral("text/plain"); }

    std::size_t roughSize_;
    mutable TextWriter write_;
    mutable QByteArray made_;
};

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
    CopyTextWhenAsked(text.size(), [text](const auto &sink) { sink(text); });
}

void CopyTextWhenAsked(std::size_t roughSize, TextWriter write)
{
    QGuiApplication::clipboard()->setMimeData(new TextMadeWhenAsked(roughSize, std::move(write)));
}
