// The look every Zarnit window shares.
#include "FormStyle.h"

#include "DeferredIcon.h"
#include "ZarnitApplication.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>

QFont WindowFont()
{
    // Where the designed font is missing, a sans serif of the same width keeps captions whole.
    static const bool substituted = [] {
        // The static initialiser runs on the first call only, so the substitution is registered
        // once per process.
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
        return true;
    }();
    Q_UNUSED(substituted);
    QFont font(QStringLiteral("MS Sans Serif"));
    // A pixel size, not a point size, keeps captions the same number of pixels wide on any screen
    // resolution.
    font.setPixelSize(11);
    return font;
}

QIcon Glyph(const char *name)
{
    // A name such as "open" gives ":/icons/open.svg"; the file is read only when the deferred
    // maker runs.
    const QString file = QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name));
    return DeferredIcon([file] { return QIcon(file); }, true);
}

void SetFixedFrame(QWidget *window, bool minimiseButton)
{
    // With CustomizeWindowHint only the listed buttons appear, so such a window never gets a
    // maximise button.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimiseButton)
        flags |= Qt::WindowMinimizeButtonHint;
    // Changing the flags of a visible widget hides it, so this belongs before the window is first
    // shown.
    window->setWindowFlags(flags);
    window->setFont(WindowFont());
}

void MakeFixedWindow(QWidget *window, QSize clientSize)
{
    SetFixedFrame(window, false);
    // Minimum and maximum both become the given size, so the user cannot resize the window.
    window->setFixedSize(clientSize);
}

void CentreOn(QWidget *window, const QWidget *anchor)
{
    // Example: a never-shown 200x100 window beside an anchor whose frame is 408x330 around 400x300
    // gets a 208x130 frame.
    QSize frame = window->frameGeometry().size();
    // A window that was never shown has no frame yet; it will get one like the anchor's.
    if (frame == window->size())
        frame += anchor->frameGeometry().size() - anchor->size();
    const QPoint centre = anchor->frameGeometry().center();
    // The frame, not the client area, is centred, so a title bar is shared out above and below
    // alike.
    window->move(centre.x() - frame.width() / 2, centre.y() - frame.height() / 2);
}

void WarnUser(QWidget *parent, const char *name, const QString &text)
{
    QMessageBox message(QMessageBox::Warning, QString::fromLatin1(ApplicationTitle), text, QMessageBox::Ok,
                        parent);
    // The object name sets the box apart from other message boxes of the same title.
    message.setObjectName(QString::fromLatin1(name));
    message.exec();
}

// Controls other than labels, check boxes and push buttons, and empty captions, give 0.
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
    // A caption 80 pixels wide in 70 pixels of room gives 10; one that fits gives 0.
    return std::max(0, control->fontMetrics().horizontalAdvance(text) - room);
}

void FitCaptions(QWidget *window)
{
    // All descendants are visited; a control only ever widens, by exactly what it lacks, and keeps
    // its height.
    for (QWidget *control : window->findChildren<QWidget *>())
        if (const int lacking = CaptionShortfall(control))
            control->resize(control->width() + lacking, control->height());
}

namespace {

class FirstEventAction : public QObject {
public:
    // Parented to the receiver, the filter is deleted with it if the event never comes.
    FirstEventAction(QObject *receiver, QEvent::Type type, std::function<void()> action)
        : QObject(receiver), type_(type), action_(std::move(action))
    {
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // Once action_ is emptied, later events of the type pass through until the deferred
        // deletion happens.
        if (event->type() == type_ && action_) {
            // Once only, even if the action brings on another such event.
            const std::function<void()> action = std::move(action_);
            action_ = nullptr;
            // Deleted later, not at once, since the filter is still inside its own eventFilter
            // call.
            deleteLater();
            action();
        }
        // The event always goes on to the receiver; the action only watches it.
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> action_;
};

} // namespace

void CallAtFirstEvent(QObject *receiver, QEvent::Type type, std::function<void()> action)
{
    receiver->installEventFilter(new FirstEventAction(receiver, type, std::move(action)));
}

void FitCaptionsWhenShown(QWidget *window)
{
    // Fitting waits for the first Show, when the window's fonts and styles are in effect; later
    // shows do not fit again.
    CallAtFirstEvent(window, QEvent::Show, [window] { FitCaptions(window); });
}
