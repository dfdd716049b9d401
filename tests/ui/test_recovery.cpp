// Tests of recovery: the document kept on disk after a change and removed at a normal end, left-over
// work offered at the start and restored exactly, discarded after a second question or kept for
// later, bad recovery files moved aside, a live program's file left alone, a write that fails shown
// once and cleared by the next that works, and the end of a session.
#include "ZarnitTestSupport.h"

#include "PictureFixture.h"
#include "RecoveryFixture.h"
#include "io/OutputSettings.h"
#include "io/RecoveryFiles.h"
#include "model/PackedColumns.h"
#include "startup/RecoveryOffer.h"
#include "startup/StartArguments.h"
#include "startup/ZarnitApplication.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <deque>

namespace {

// Answers the modal windows that open, in turn, once the caller's event loop spins, and keeps what
// each one said. A box beyond the answers is kept too, and closed as Escape closes it.
class ModalAnswers {
public:
    explicit ModalAnswers(std::deque<std::function<void(QMessageBox *)>> answers)
        : answers_(std::move(answers))
    {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            shown_ << box->objectName() + QStringLiteral(": ") + box->text();
            if (answers_.empty())
                return box->reject();
            const auto answer = std::move(answers_.front());
            answers_.pop_front();
            answer(box);
        });
        poll_.start(5);
    }
    const QStringList &Shown() const { return shown_; }
    bool AllAnswered() const { return answers_.empty(); }

private:
    std::deque<std::function<void(QMessageBox *)>> answers_;
    QStringList shown_;
    QTimer poll_;
};

std::function<void(QMessageBox *)> Click(const QString &text)
{
    return [text](QMessageBox *box) {
        for (QAbstractButton *button : box->buttons())
            if (button->text() == text)
                return button->click();
        QFAIL(qPrintable(QStringLiteral("no button %1 in %2").arg(text, box->objectName())));
    };
}

// Stands in for what the application does when the session manager ends the session: it closes
// every window while the request to quit is delivered. The test's own event loops must go on, so
// the request stops there. Made before the window, it hears the request after the window does.
class QuitFromTheSession : public QObject {
public:
    QuitFromTheSession() { QCoreApplication::instance()->installEventFilter(this); }
    void Quit() const
    {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit)
            return false;
        QApplication::closeAllWindows();
        return true;
    }
};

std::function<void(QMessageBox *)> PressReturn()
{
    return [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); };
}

QStringList RecoveryFilesIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.wiederherstellung")}, QDir::Files);
}

RecoveryRecord ReadBack(const QString &path)
{
    RecoveryRecord record;
    const QString error = ReadRecoveryFile(path, record).reason;
    if (!error.isEmpty())
        qWarning("%s: %s", qPrintable(path), qPrintable(error));
    return record;
}

bool SameFrames(const Frames &a, const Frames &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].duration != b[i].duration || !PackedColumns(a[i].picture).Holds(b[i].picture))
            return false;
    return true;
}

// Three frames of 40 columns, the second shown, two options set, belonging to a file that opening
// cut, unsaved.
void MakeWork(PictureDocument &document, const QString &file)
{
    document.SetWidth(40);
    document.DrawCell(3, 4, 1);
    document.FinishStroke();
    document.MarkOpened(file, QStringLiteral("nur die oberen 32 von 40 Zeilen übernommen"));
    document.DuplicateFrame();
    document.DrawCell(39, 31, 1);
    document.FinishStroke();
    document.InsertEmptyFrame();
    document.SetDuration(700, false);
    document.GoToFrame(1);
    document.SetOptions({true, false, false, true});
}

} // namespace

class RecoveryTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        state_ = std::make_unique<QTemporaryDir>();
        qputenv("XDG_STATE_HOME", state_->path().toLocal8Bit());
        folder_ = state_->filePath(QStringLiteral("zarnit"));
    }

    void keptAfterAChangeAndRemovedAtANormalEnd()
    {
        RunningZarnit zarnit;
        QVERIFY(RecoveryFilesIn(folder_).isEmpty());
        zarnit.Form1().Document().DrawCell(5, 6, 1);
        zarnit.Form1().Document().FinishStroke();
        QTRY_COMPARE_WITH_TIMEOUT(RecoveryFilesIn(folder_).size(), 1, 10000);
        QTRY_VERIFY(SameFrames(ReadBack(zarnit.Form1().Recovery().FilePath()).frames,
                               zarnit.Form1().Document().AllFrames()));
        QCOMPARE(ReadBack(zarnit.Form1().Recovery().FilePath()).unkept, true);

        // Closed with the drawing unkept: asked, and only the confirmed close removes the file.
        ModalAnswers noThenYes({Click(QStringLiteral("&Nein")), Click(QStringLiteral("&Ja"))});
        QVERIFY(!zarnit.Form1().close());
        QCOMPARE(RecoveryFilesIn(folder_).size(), 1);
        QVERIFY(zarnit.Form1().close());
        QVERIFY(RecoveryFilesIn(folder_).isEmpty());
        QVERIFY(QDir(folder_).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // The largest document there can be, 1000 frames of 4096 columns with the longest path, is read
    // back whole: no file the journal writes is too long for the reader.
    void theLargestDocumentReadsBack()
    {
        RecoveryRecord record;
        record.frames.resize(MostFrames);
        for (std::size_t frame = 0; frame < record.frames.size(); ++frame) {
            TBitImage &picture = record.frames[frame].picture;
            picture.SetWidth(TBitImage::MaxWidth);
            picture.SetHeight(8);
            picture.SetPixel(static_cast<int>(frame) % TBitImage::MaxWidth, static_cast<int>(frame) % 8, 1);
        }
        record.currentFrame = MostFrames - 1;
        record.filePath = std::string(MostRecoveryPathBytes, 'p');
        record.openingChanges = std::string(MostRecoveryChangesBytes, 'c');
        const std::string bytes = EncodeRecovery(record);
        QCOMPARE(bytes.size(), MostRecoveryFileBytes);
        const QString path = LeaveOver(QByteArray::fromStdString(bytes));
        const RecoveryRecord read = ReadBack(path);
        QVERIFY(SameFrames(read.frames, record.frames));
        QCOMPARE(read.frames.back().picture.Height(), 8);
    }

    void noLeftOverWorkAsksNothing()
    {
        RunningZarnit zarnit;
        ModalAnswers none({});
        OfferLeftOverWork(zarnit.Form1());
        QVERIFY(none.Shown().isEmpty());
        QVERIFY(!zarnit.Form1().Document().History().CanUndo());
    }

    void restoredExactly()
    {
        Frames frames;
        qint64 changedAt = 0;
        {
            RunningZarnit dying;
            MakeWork(dying.Form1().Document(), QStringLiteral("/tmp/lauf.gif"));
            QVERIFY(dying.Form1().Recovery().WriteNow());
            frames = dying.Form1().Document().AllFrames();
            changedAt = ReadBack(dying.Form1().Recovery().FilePath()).changedAtMs;
        } // ends without a normal end, as a killed program does

        RunningZarnit zarnit;
        ModalAnswers answers({PressReturn()});
        OfferLeftOverWork(zarnit.Form1());
        QVERIFY(answers.AllAnswered());
        QCOMPARE(answers.Shown().size(), 1);
        QVERIFY2(answers.Shown().first().contains(
                     QStringLiteral("(3 Bilder mit je 40 Spalten, Datei „lauf.gif“)")),
                 qPrintable(answers.Shown().first()));

        PictureDocument &document = zarnit.Form1().Document();
        QVERIFY(SameFrames(document.AllFrames(), frames));
        QCOMPARE(document.CurrentFrame(), 1);
        QVERIFY(document.Options() == (DataOptions{true, false, false, true}));
        QCOMPARE(document.FilePath(), QStringLiteral("/tmp/lauf.gif"));
        // "Speichern" still asks before it overwrites the file.
        QCOMPARE(document.ChangesOnOpening(), QStringLiteral("nur die oberen 32 von 40 Zeilen übernommen"));
        QVERIFY(document.IsModified());
        QVERIFY(document.HasUnkeptChanges());
        QVERIFY(zarnit.Form1().windowTitle().endsWith(QStringLiteral(" - lauf.gif*")));
        QVERIFY(zarnit.Find<QCheckBox>("CheckBox4")->isChecked());
        QCOMPARE(zarnit.MemoText(), zarnit.ExpectedMemoText());
        // The work now lives in this program's own file only.
        QCOMPARE(RecoveryFilesIn(folder_),
                 QStringList{QFileInfo(zarnit.Form1().Recovery().FilePath()).fileName()});
        const RecoveryRecord kept = ReadBack(zarnit.Form1().Recovery().FilePath());
        QVERIFY(SameFrames(kept.frames, frames));
        QCOMPARE(kept.changedAtMs, changedAt);
    }

    void discardAsksTwiceAndLaterKeeps()
    {
        {
            RunningZarnit dying;
            dying.Form1().Document().DrawCell(0, 0, 1);
            QVERIFY(dying.Form1().Recovery().WriteNow());
        }
        const QStringList left = RecoveryFilesIn(folder_);
        QCOMPARE(left.size(), 1);
        {
            // Later: the file stays for the next start.
            RunningZarnit zarnit;
            ModalAnswers later({Click(QStringLiteral("&Später"))});
            OfferLeftOverWork(zarnit.Form1());
            QVERIFY(later.AllAnswered());
            QCOMPARE(RecoveryFilesIn(folder_), left);
            QCOMPARE(CountSet(zarnit.Picture()), 0);
        }
        RunningZarnit zarnit;
        ModalAnswers answers({Click(QStringLiteral("&Verwerfen")), Click(QStringLiteral("&Abbrechen")),
                              Click(QStringLiteral("&Verwerfen")), Click(QStringLiteral("&Verwerfen"))});
        OfferLeftOverWork(zarnit.Form1());
        QVERIFY(answers.AllAnswered());
        QCOMPARE(answers.Shown().size(), 4);
        QVERIFY(answers.Shown()[1].startsWith(QStringLiteral("DiscardQuestion")));
        QVERIFY(answers.Shown()[2].startsWith(QStringLiteral("RecoveryQuestion")));
        QVERIFY(RecoveryFilesIn(folder_).isEmpty());
        QCOMPARE(CountSet(zarnit.Picture()), 0);
    }

    void newestFirstAndOneRestoredAStart()
    {
        for (int width : {20, 30}) {
            RunningZarnit dying;
            dying.Form1().Document().SetWidth(width);
            QVERIFY(dying.Form1().Recovery().WriteNow());
            // The later one is the newer: the clock moves on before the next change.
            const qint64 written = ReadBack(dying.Form1().Recovery().FilePath()).changedAtMs;
            QTRY_VERIFY(QDateTime::currentMSecsSinceEpoch() > written);
        }
        RunningZarnit zarnit;
        ModalAnswers answers({PressReturn()});
        OfferLeftOverWork(zarnit.Form1());
        QVERIFY(answers.Shown().first().contains(QStringLiteral("1 Bild mit 30 Spalten")));
        QCOMPARE(zarnit.Picture().Width(), 30);
        QCOMPARE(
            zarnit.Find<QLabel>("NoticePanel")->text(),
            QStringLiteral("Eine weitere nicht gesicherte Arbeit bietet der nächste Start von Zarnit an."));
        // The older one stays, beside this program's own file.
        QCOMPARE(RecoveryFilesIn(folder_).size(), 2);
    }

    void badFilesAreMovedAsideAndNothingLoaded_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        RecoveryRecord record;
        record.frames.resize(1);
        record.frames[0].picture.SetWidth(8);
        record.frames[0].picture.SetPixel(1, 1, 1);
        const QByteArray good = QByteArray::fromStdString(EncodeRecovery(record));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("truncated") << good.left(good.size() - 5);
        QTest::newRow("garbage") << QByteArray(300, '\x5A');
    }

    void badFilesAreMovedAsideAndNothingLoaded()
    {
        QFETCH(QByteArray, bytes);
        const QString path = LeaveOver(bytes);

        RunningZarnit zarnit;
        ModalAnswers answers({Click(QStringLiteral("OK"))});
        OfferLeftOverWork(zarnit.Form1());
        QCOMPARE(answers.Shown().size(), 1);
        const QString told = answers.Shown().first();
        QVERIFY2(told.startsWith(QStringLiteral("UnreadableRecovery: Die Wiederherstellungsdatei")) &&
                     told.endsWith(
                         QStringLiteral("liegt jetzt als „zarnit-1-1-0.wiederherstellung.defekt“ daneben.")),
                 qPrintable(told));
        QVERIFY(!QFileInfo::exists(path));
        QFile aside(path + QStringLiteral(".defekt"));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), bytes);
        QCOMPARE(CountSet(zarnit.Picture()), 0);
        QCOMPARE(zarnit.Picture().Width(), TBitImage().Width());
    }

    void aRunningProgramsFileIsLeftAlone()
    {
        auto first = std::make_unique<RunningZarnit>();
        first->Form1().Document().DrawCell(2, 2, 1);
        QVERIFY(first->Form1().Recovery().WriteNow());
        const QString firstFile = first->Form1().Recovery().FilePath();
        const QDateTime written = QFileInfo(firstFile).lastModified();
        {
            RunningZarnit second;
            {
                ModalAnswers none({});
                OfferLeftOverWork(second.Form1());
                QVERIFY(none.Shown().isEmpty());
            }
            second.Form1().Document().DrawCell(9, 9, 1);
            QVERIFY(second.Form1().Recovery().WriteNow());
            QVERIFY(second.Form1().Recovery().FilePath() != firstFile);
            QCOMPARE(QFileInfo(firstFile).lastModified(), written);
            QCOMPARE(ReadBack(firstFile).frames.front().picture.GetPixel(2, 2), 1);
            ModalAnswers yes({Click(QStringLiteral("&Ja"))});
            QVERIFY(second.Form1().close());
        }
        first.reset(); // gone without a normal end
        RunningZarnit third;
        ModalAnswers answers({PressReturn()});
        OfferLeftOverWork(third.Form1());
        QCOMPARE(answers.Shown().size(), 1);
        QCOMPARE(third.Picture().GetPixel(2, 2), 1);
        QCOMPARE(third.Picture().GetPixel(9, 9), 0);
    }

    void aFailedWriteIsOneNoticeAndDrawingGoesOn()
    {
        RunningZarnit zarnit;
        PictureDocument &document = zarnit.Form1().Document();
        document.DrawCell(1, 1, 1);
        QVERIFY(zarnit.Form1().Recovery().WriteNow());
        const QString file = QFileInfo(zarnit.Form1().Recovery().FilePath()).fileName();

        // The folder becomes a regular file: every write fails, even for root.
        const QString moved = state_->filePath(QStringLiteral("beiseite"));
        QVERIFY(QDir().rename(folder_, moved));
        QFile blocker(folder_);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        auto *notice = zarnit.Find<QLabel>("NoticePanel");
        ModalAnswers none({});
        for (int x = 2; x < 6; ++x) {
            document.DrawCell(x, 1, 1);
            document.FinishStroke();
        }
        QTRY_VERIFY_WITH_TIMEOUT(notice->text().startsWith(QStringLiteral(
                                     "Die Wiederherstellungsdatei kann nicht geschrieben werden: ")),
                                 10000);
        QVERIFY(none.Shown().isEmpty());
        QCOMPARE(CountSet(zarnit.Picture()), 5);
        // The file from before is whole.
        const RecoveryRecord before = ReadBack(moved + QLatin1Char('/') + file);
        QCOMPARE(before.frames.size(), std::size_t{1});
        QCOMPARE(CountSet(before.frames.front().picture), 1);

        // The folder back: the next write clears the notice.
        QVERIFY(QFile::remove(folder_));
        QVERIFY(QDir().rename(moved, folder_));
        document.DrawCell(7, 1, 1);
        document.FinishStroke();
        QTRY_VERIFY_WITH_TIMEOUT(notice->text().isEmpty(), 10000);
        QCOMPARE(CountSet(ReadBack(zarnit.Form1().Recovery().FilePath()).frames.front().picture), 6);
    }

    void theEndOfASession()
    {
        const QuitFromTheSession session;
        RunningZarnit zarnit;
        zarnit.Form1().Document().DrawCell(4, 4, 1);
        // The user is there and keeps working: the logout is stopped.
        {
            ModalAnswers no({Click(QStringLiteral("&Nein"))});
            QVERIFY(!zarnit.Form1().CommitSessionData(true));
            QVERIFY(no.AllAnswered());
        }
        // Written at once, before any timer.
        QCOMPARE(ReadBack(zarnit.Form1().Recovery().FilePath()).frames.front().picture.GetPixel(4, 4), 1);

        // Nobody to ask: the window closes without a question as the session ends, and the file
        // stays for the next start.
        ModalAnswers none({});
        QVERIFY(zarnit.Form1().CommitSessionData(false));
        session.Quit();
        QVERIFY(!zarnit.Form1().isVisible());
        QVERIFY(none.Shown().isEmpty());
        QCOMPARE(RecoveryFilesIn(folder_).size(), 1);
    }

    void aLogoutThatDidNotHappenLeavesTheNextCloseAsUsual()
    {
        const QuitFromTheSession session;
        RunningZarnit zarnit;
        zarnit.Form1().Document().DrawCell(4, 4, 1);
        {
            // "Ja" to the logout, which another program then stops.
            ModalAnswers yes({Click(QStringLiteral("&Ja"))});
            QVERIFY(zarnit.Form1().CommitSessionData(true));
            QVERIFY(yes.AllAnswered());
        }
        {
            // The next close asks as usual; "Nein" keeps the window and the recovery file.
            ModalAnswers no({Click(QStringLiteral("&Nein"))});
            QVERIFY(!zarnit.Form1().close());
            QCOMPARE(no.Shown().size(), 1);
            QCOMPARE(RecoveryFilesIn(folder_).size(), 1);
        }
        {
            // Nobody could be asked, and the logout did not happen either: still asked.
            QVERIFY(zarnit.Form1().CommitSessionData(false));
            ModalAnswers no({Click(QStringLiteral("&Nein"))});
            QVERIFY(!zarnit.Form1().close());
            QCOMPARE(no.Shown().size(), 1);
            QCOMPARE(RecoveryFilesIn(folder_).size(), 1);
        }
        // A logout confirmed and carried out ends normally, without a second question.
        ModalAnswers yesOnce({Click(QStringLiteral("&Ja"))});
        QVERIFY(zarnit.Form1().CommitSessionData(true));
        session.Quit();
        QVERIFY(!zarnit.Form1().isVisible());
        QCOMPARE(yesOnce.Shown().size(), 1);
        QVERIFY(RecoveryFilesIn(folder_).isEmpty());
    }

    // Kept in its file: a document just opened or saved is all the work, and a crash loses nothing.
    void workKeptInItsFileIsNotOfferedBack()
    {
        const QString gif = state_->filePath(QStringLiteral("lauf.gif"));
        {
            RunningZarnit dying;
            PictureDocument &document = dying.Form1().Document();
            document.DrawCell(1, 2, 1);
            document.InsertEmptyFrame();
            QVERIFY(dying.Form1().Files().SaveTo(gif));
            QVERIFY(dying.Form1().Files().Open(gif));
            QVERIFY(dying.Form1().Recovery().WriteNow());
            QCOMPARE(RecoveryFilesIn(folder_).size(), 1);
        }
        {
            RunningZarnit zarnit;
            ModalAnswers none({});
            QVERIFY(!OfferLeftOverWork(zarnit.Form1()));
            QVERIFY(none.Shown().isEmpty());
            // Of no use any more: gone.
            QCOMPARE(RecoveryFilesIn(folder_).size(), 0);
        }
        // Only copied to the clipboard, which goes with the program: offered.
        {
            RunningZarnit dying;
            dying.Form1().Document().DrawCell(3, 3, 1);
            dying.Find<QAbstractButton>("BitBtn4")->click();
            QVERIFY(!dying.Form1().Document().HasUnkeptChanges());
            QVERIFY(dying.Form1().Recovery().WriteNow());
        }
        RunningZarnit zarnit;
        ModalAnswers answers({PressReturn()});
        QVERIFY(OfferLeftOverWork(zarnit.Form1()));
        QCOMPARE(zarnit.Picture().GetPixel(3, 3), 1);
    }

    void optionsTheStartTakesAreNoChange()
    {
        // The display set-up kept its boxes: a new window starts with them and writes nothing.
        SaveStartOptions({true, false, true, false});
        const auto forget = qScopeGuard([] {
            QSettings(QStringLiteral("zarnit"), QStringLiteral("zarnit")).remove(QStringLiteral("Anzeige"));
        });
        RunningZarnit zarnit;
        QVERIFY(zarnit.Find<QCheckBox>("CheckBox1")->isChecked());
        QVERIFY(zarnit.Find<QCheckBox>("CheckBox3")->isChecked());
        QCOMPARE(zarnit.MemoText(), zarnit.ExpectedMemoText());
        QVERIFY(!zarnit.Form1().Recovery().WriteNow());
        QVERIFY(RecoveryFilesIn(folder_).isEmpty());
    }

    void aNewerOrUnreadableFileStaysWhereItIs()
    {
        RecoveryRecord record;
        record.frames.resize(1);
        record.unkept = true;
        // Whole, as every version ends in its checksum.
        std::string body = EncodeRecovery(record);
        body.resize(body.size() - 4);
        body[8] = RecoveryFormatVersion + 1;
        const QByteArray newer = QByteArray::fromStdString(WithChecksum(body));
        const QString path = LeaveOver(newer);
        QFile file(path);
        for (int start = 0; start < 2; ++start) {
            RunningZarnit zarnit;
            ModalAnswers none({});
            QVERIFY(!OfferLeftOverWork(zarnit.Form1()));
            QVERIFY(none.Shown().isEmpty());
            QCOMPARE(
                zarnit.Find<QLabel>("NoticePanel")->text(),
                QStringLiteral("Die Wiederherstellungsdatei „%1“ wird nicht angeboten und bleibt liegen: sie "
                               "stammt von einer neueren Version (Format 4).")
                    .arg(path));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), newer);
            file.close();
        }
        // Not opened now is no damage either.
        RecoveryRecord unread;
        const RecoveryReadError error = ReadRecoveryFile(folder_, unread);
        QVERIFY(!error.reason.isEmpty());
        QVERIFY(!error.damaged);
        QVERIFY(ReadRecoveryFile(path, unread).reason.contains(QStringLiteral("neueren Version")));
    }

    // Zarnit was killed, and a double-click on an image starts it with the image's name.
    void aFileNamedAtTheStartNeverReplacesRestoredWork()
    {
        const QString image = state_->filePath(QStringLiteral("bild.png"));
        QImage(4, 4, QImage::Format_RGB32).save(image);
        const auto startWith = [&](std::deque<std::function<void(QMessageBox *)>> answers) {
            auto zarnit = std::make_unique<RunningZarnit>();
            ModalAnswers answered(std::move(answers));
            const bool restored = OfferLeftOverWork(zarnit->Form1());
            // Read as the program reads its arguments: a refusal opens nothing, which the checks see.
            StartArguments arguments;
            const bool read = !arguments.ReadAfterStart({QStringLiteral("zarnit"), image});
            OpenFileArgument(zarnit->Form1(), read ? arguments.File() : QString(), restored);
            return zarnit;
        };
        for (const bool restore : {true, false}) {
            QDir(folder_).removeRecursively();
            {
                RunningZarnit dying;
                dying.Form1().Document().SetWidth(40);
                dying.Form1().Document().DrawCell(39, 5, 1);
                QVERIFY(dying.Form1().Recovery().WriteNow());
            }
            const auto zarnit = startWith({restore ? PressReturn() : Click(QStringLiteral("&Später"))});
            PictureDocument &document = zarnit->Form1().Document();
            if (restore) {
                // Whatever the start queued has run: the work is there, unkept, and closing would ask.
                QCoreApplication::processEvents();
                QCOMPARE(document.Picture().Width(), 40);
                QCOMPARE(document.Picture().GetPixel(39, 5), 1);
                QVERIFY(document.FilePath().isEmpty());
                QVERIFY(document.HasUnkeptChanges());
                QCOMPARE(zarnit->Find<QLabel>("NoticePanel")->text(),
                         QStringLiteral(
                             "„bild.png“ wurde nicht geöffnet: die wiederhergestellte Arbeit ist geladen."));
            } else {
                // Kept for later: the image opens as it always did.
                QTRY_COMPARE(document.FilePath(), QFileInfo(image).absoluteFilePath());
                QCOMPARE(document.Picture().Width(), 4);
                QCOMPARE(RecoveryFilesIn(folder_).size(), 1);
            }
        }
    }

private:
    // A recovery file with these bytes, left over by a program that is gone; returns its path.
    QString LeaveOver(const QByteArray &bytes)
    {
        QDir().mkpath(folder_);
        const QString path = folder_ + QStringLiteral("/zarnit-1-1-0.wiederherstellung");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    std::unique_ptr<QTemporaryDir> state_;
    QString folder_;
};

QTEST_MAIN(RecoveryTest)
#include "test_recovery.moc"
