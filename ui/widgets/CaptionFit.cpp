// Measures each label's, check box's and button's caption against the room its style leaves for it
// and widens the control by what is lacking, so that no caption is cut on a wider font.
#include "widgets/CaptionFit.h"

#include "widgets/FirstEvent.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

int CaptionShortfall(const QWidget *control)
{
    // The room the style leaves for the text inside the control.
    int room = 0;
    QString text;
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        text = label->text();
        room = label->contentsRect().width() - 2 * label->margin() - label->indent();
    } else if (const auto *box = qobject_cast<const QCheckBox *>(control)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        text = box->text();
        room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
    } else if (const auto *button = qobject_cast<const QPushButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        text = button->text();
        room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
        // The glyph stands left of the text, 4 pixels apart.
        if (!button->icon().isNull())
            room -= button->iconSize().width() + 4;
    }
    if (text.isEmpty())
        return 0;
    return std::max(0, control->fontMetrics().horizontalAdvance(text) - room);
}

void FitCaptions(QWidget *window)
{
    for (QWidget *control : window->findChildren<QWidget *>())
        if (const int lacking = CaptionShortfall(control))
            control->resize(control->width() + lacking, control->height());
}

void FitCaptionsWhenShown(QWidget *window)
{
    CallAtFirstEvent(window, QEvent::Show, [window] { FitCaptions(window); });
}
