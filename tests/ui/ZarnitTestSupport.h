// Helpers of the window tests: the running program, named controls, mouse events and modal answers.
#pragma once

#include "model/TBitImage.h"
#include "startup/ZarnitApplication.h"
#include "text/DataText.h"
#include "text/FramesText.h"
#include "widgets/CaptionFit.h"
#include "widgets/ClientCanvas.h"
#include "widgets/DataTextView.h"
#include "widgets/Glyphs.h"
#include "widgets/GridGeometry.h"
#include "widgets/GridPainter.h"
#include "windows/Tovrik.h"

#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// What the output window shows for the picture and options: the generated lines, one per line.
inline QString ShownDataText(const TBitImage &picture, const DataOptions &options)
{
    const std::string text = BuildDataText(picture, options);
    return QString::fromLatin1(text.c_str()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// Why the control does not stand as designed, or nothing: it may only be wider than designed, and only
// where its caption would not fit otherwise.
inline QString DesignedGeometryMismatch(QWidget *control, const QRect &designed)
{
    const QRect actual = control->geometry();
    const auto shown = [](const QRect &r) {
        return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    if (actual.topLeft() != designed.topLeft() || actual.height() != designed.height() ||
        actual.width() < designed.width())
        return QStringLiteral("%1 stands at %2, designed %3")
            .arg(control->objectName(), shown(actual), shown(designed));
    if (actual.width() > designed.width()) {
        control->resize(designed.size());
        const bool needed = CaptionShortfall(control) > 0;
        control->setGeometry(actual);
        if (!needed)
            return QStringLiteral("%1 is wider than designed although its caption fits")
                .arg(control->objectName());
    }
    return {};
}

// Whether the icon, drawn at the size of a button's glyph, puts any ink down: an icon whose file
// is missing would be empty.
inline bool DrawsSomething(const QIcon &icon)
{
    const QImage drawn = icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (qAlpha(drawn.pixel(x, y)) != 0)
                return true;
    return false;
}

// Names the application once, before the first window is made.
inline bool PrepareOnce()
{
    static const bool prepared = [] {
        PrepareApplication(*static_cast<QApplication *>(QCoreApplication::instance()));
        return true;
    }();
    return prepared;
}

// The four windows as the program starts them: main window shown and active, output window open.
class RunningZarnit {
public:
    RunningZarnit()
    {
        Form1().show();
        // The first activation opens the output window, which takes the activation; the
        // main window then gets it back as a click into it would give it.
        QApplication::setActiveWindow(&Form1());
        if (!QTest::qWaitForWindowExposed(&Form4()) || !ActivateMain())
            qFatal("Zarnit did not start: no output window, or the main window never became active");
    }

    TForm1 &Form1() { return form1_; }
    TForm2 &Form2() { return form1_.WaitWindow(); }
    TForm3 &Form3() { return form1_.InfoWindow(); }
    TForm4 &Form4() { return form1_.OutputWindow(); }
    const TBitImage &Picture() { return form1_.Picture(); }
    const QImage &Canvas() { return form1_.Canvas().Image(); }
    QWidget *CanvasWidget() { return form1_.centralWidget(); }

    // Makes the main window the active one again, as a click into it would.
    bool ActivateMain()
    {
        Form1().activateWindow();
        return QTest::qWaitForWindowActive(&Form1());
    }

    template <class Widget> Widget *Find(const char *name)
    {
        for (QWidget *window : {static_cast<QWidget *>(&Form1()), static_cast<QWidget *>(&Form2()),
                                static_cast<QWidget *>(&Form3()), static_cast<QWidget *>(&Form4())}) {
            if (window->objectName() == QLatin1String(name))
                if (auto *found = qobject_cast<Widget *>(window))
                    return found;
            if (auto *found = window->findChild<Widget *>(QLatin1String(name)))
                return found;
        }
        return nullptr;
    }

    // The output box's text as it shows it, lines joined by LF.
    QString MemoText() { return QString::fromUtf8(Find<DataTextView>("Memo1")->Text(true).c_str()); }

    // The text the output window should show for the frames, the option boxes and the format as they
    // stand: a fresh build of every frame (for one frame, the picture's Data lines).
    QString ExpectedMemoText()
    {
        const auto checked = [this](const char *name) { return Find<QCheckBox>(name)->isChecked(); };
        const DataOptions options{checked("CheckBox1"), checked("CheckBox2"), checked("CheckBox3"),
                                  checked("CheckBox4")};
        const std::string text = BuildFramesText(form1_.Document().AllFrames(), options, Form4().Output());
        return QString::fromLatin1(text.c_str()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    }

private:
    const bool prepared_ = PrepareOnce();
    TForm1 form1_;
};

// The canvas as one paint of the picture and scroll position as they stand gives it, onto a clear
// background: whatever came before must leave no trace.
inline QImage FreshCanvas(RunningZarnit &zarnit)
{
    const QImage &shown = zarnit.Canvas();
    QImage fresh(shown.size(), shown.format());
    fresh.setDevicePixelRatio(shown.devicePixelRatio());
    const QColor background = zarnit.Form1().palette().color(QPalette::Window);
    fresh.fill(background);
    auto *scrollBar = zarnit.Find<QScrollBar>("ScrollBar1");
    GridPainter().Paint(fresh, zarnit.Picture(), nullptr, scrollBar->isEnabled() ? scrollBar->value() : 0,
                        background, zarnit.Form1().font());
    return fresh;
}

using GridGeometry::CellCentre;

// A pointer move with the given buttons held, delivered as the platform would.
inline void MoveOver(QWidget *widget, QPoint position, Qt::MouseButtons buttons)
{
    QMouseEvent move(QEvent::MouseMove, position, widget->mapToGlobal(position), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

inline void ReleaseOn(QWidget *widget, QPoint position, Qt::MouseButton button)
{
    QMouseEvent release(QEvent::MouseButtonRelease, position, widget->mapToGlobal(position), button,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Runs the answer on the next modal window that opens, once the caller's event loop spins; keep
// the returned object for as long as that may take: dropping it stops the watch.
[[nodiscard]] inline std::unique_ptr<QTimer> AnswerNextModal(std::function<void(QWidget *)> answer)
{
    auto poll = std::make_unique<QTimer>();
    QTimer *timer = poll.get();
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        // The dialog of a long reading comes and goes by itself: it is not the one to answer.
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && !qobject_cast<QProgressDialog *>(modal)) {
            timer->stop();
            answer(modal);
        }
    });
    timer->start(5);
    return poll;
}

// Runs the call and answers the message box it shows, if any; returns the box's title and text.
inline QString MessageOf(const std::function<void()> &call)
{
    QString shown;
    auto answering = AnswerNextModal([&shown](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        shown = box->windowTitle() + QStringLiteral(": ") + box->text();
        box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
    });
    call();
    return shown;
}
