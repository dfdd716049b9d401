// The program's images, drawn when first needed.
#include "widgets/Glyphs.h"

#include "widgets/DeferredIcon.h"

QIcon Glyph(const char *name)
{
    const QString file = QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name));
    return DeferredIcon([file] { return QIcon(file); }, true);
}
