// The live link against a board on a pseudo-terminal: the sign found, the columns in messages that
// fit, changes merged while the board is busy, retries, a board lost and found, refusals and the
// faults of opening; and the window's "Live-Anzeige" showing what is drawn, scrolled and chosen.
#include "FakeBoard.h"
#include "ZarnitTestSupport.h"
#include "document/PictureDocument.h"
#include "io/LiveLink.h"
#include "io/SignSettings.h"
#include "widgets/GridView.h"
#include "windows/DisplaySketchDialog.h"
#include "windows/LivePortDialog.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSerialPortInfo>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Waits that never run out on a slow machine, where a test wants nothing sent again; short ones where
// it wants the link to give up or try again; the window's link waits as it does for the user.
constexpr LiveWaits Steady{60000, 60000, 100};
constexpr LiveWaits Quick{300, 50, 100};
// A silent board asked for a minute, and a lost one sought again sooner than a message is sent again.
constexpr LiveWaits Seeking{60000, 100, 50};
// Acknowledgements awaited as long as for the user.
constexpr LiveWaits Retrying{60000, 500, 100};

// Stamps the protocol's own Live::Version, so the link accepts the sign; refusesAnotherVersion
// changes that field afterwards to get a refusal. The default display name is the one the
// connected sentence then shows.
Live::Identity Sign(int rows, int columns, int mostPayload, const char *display = "MAX7219 4×8×8")
{
    return {Live::Version, rows, columns, mostPayload, display};
}

// A picture in which neighbouring columns differ.
TBitImage Pattern(int width, int rows)
{
    // Stepping x by one adds 7, which is 2 modulo 5, so each column's lit rows are its neighbour's
    // shifted; with five or more rows no two neighbours match, and a message carrying the wrong
    // columns shows as a wrong view. Row 0 of columns 0 to 3 gives 0, 2, 4, 1: lit, dark, dark,
    // lit.
    TBitImage picture;
    picture.SetWidth(width);
    picture.SetHeight(rows);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < rows; ++y)
            picture.SetPixel(x, y, (x * 7 + y * 3) % 5 < 2);
    return picture;
}

// The sign as it should light the picture from the column on: dark past the picture's end.
TBitImage SignView(const TBitImage &picture, int first, const Live::Identity &sign)
{
    // Sized to the sign, not the picture, so the comparison covers every column the sign has. Only
    // picture columns from first on are copied, and only the picture's rows: with a 6-wide picture
    // on a 10-column sign, columns 6 to 9 stay as a new image leaves them.
    TBitImage view;
    view.SetHeight(sign.rows);
    view.SetWidth(sign.columns);
    for (int x = 0; x < sign.columns && first + x < picture.Width(); ++x)
        for (int y = 0; y < picture.Height(); ++y)
            view.SetPixel(x, y, picture.GetPixel(first + x, y));
    return view;
}

// The sentence the link says once it knows the sign: the board's display name and its port path,
// the same text findsTheSign spells out.
QString Connected(const FakeBoard &board)
{
    return QStringLiteral("Live: %1 an %2")
        .arg(QString::fromStdString(board.Identity().display), board.Path());
}

// Said when the board stops answering; the tests wait for it as the last sentence or count how
// often it came.
QString Lost(const QString &port)
{
    return QStringLiteral("Live: Verbindung zur Anzeige an %1 verloren, Zarnit versucht es weiter.").arg(port);
}

// The link's sentences, and its last.
class Said {
public:
    // Keeps every StatusChanged sentence: last for what the link says now, and all for counting,
    // as a Lost sentence must come only once while the link keeps seeking.
    explicit Said(LiveLink &link)
    {
        QObject::connect(&link, &LiveLink::StatusChanged, [this](const QString &status) {
            last = status;
            all << status;
        });
    }
    QString last;
    QStringList all;
};

} // namespace

// The first group drives a LiveLink directly against a FakeBoard; from
// chooserListsThePortsAndKeepsTheChosenOne on, the tests drive the running window and its chooser.
class LiveLinkTest : public QObject {
    Q_OBJECT

private slots:
    void findsTheSign_data();
    void findsTheSign();
    void sendsColumnsInMessagesThatFit_data();
    void sendsColumnsInMessagesThatFit();
    void mergesChangesWhileTheBoardIsBusy();
    void mergesBrightnessToo();
    void retriesThenLosesAndFindsTheBoardAgain();
    void anUnpluggedBoardIsFoundAgainUnderItsName();
    void aBoardThatRestartsGetsEverythingAgain();
    void noiseBeforeAnAcknowledgementIsDroppedWhenSentAgain();
    void reportsARefusal();
    void saysWhyNothingGoes_data();
    void saysWhyNothingGoes();
    void saysWhenNoBoardAnswers();
    void refusesAnotherVersion();
    void namesWhyThePortDidNotOpen_data();
    void namesWhyThePortDidNotOpen();
    void endTellsTheBoardAndFreesThePort();
    void endTellsABoardThatDoesNotAnswer_data();
    void endTellsABoardThatDoesNotAnswer();

    void chooserListsThePortsAndKeepsTheChosenOne();
    void drawingSendsTheNewColumn();
    void followsTheScrollAndTheFrameShown();
    void switchingOffAndClosingEndTheView();
    void aPortThatFailsUnchecksTheItem();
    void sketchDialogBrightnessShowsLive();
};

void LiveLinkTest::findsTheSign_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("display");
    // Two sign shapes, so the identity the link reports must come from the board's answer each
    // time.
    QTest::addRow("MAX7219") << 8 << 32 << QStringLiteral("MAX7219 4×8×8");
    QTest::addRow("P10") << 16 << 64 << QStringLiteral("P10 2×1");
}

void LiveLinkTest::findsTheSign()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QString, display);
    // The UTF-8 bytes from toUtf8 last until the full expression ends, and Sign copies them into
    // the identity's string before then.
    FakeBoard board(Sign(rows, columns, 64, display.toUtf8().constData()));
    LiveLink link(Steady);
    Said said(link);
    link.Open(board.Path());
    QTRY_COMPARE(said.last, QStringLiteral("Live: %1 an %2").arg(display, board.Path()));
    // The identity comes back unchanged, version included, so Sign() holds what the board
    // answered.
    QCOMPARE(link.Sign(), board.Identity());
    QVERIFY(link.IsConnected());
}

void LiveLinkTest::sendsColumnsInMessagesThatFit_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("mostPayload");
    QTest::addColumn<int>("signColumns");
    QTest::addColumn<int>("pictureWidth");
    QTest::addColumn<int>("first");
    QTest::addColumn<QList<int>>("firsts");
    // A payload is 5 bytes and rows / 8 bytes a column.
    QTest::addRow("16 rows, 3 columns a message") << 16 << 11 << 8 << 8 << 0 << QList<int>{0, 3, 6};
    // 32 rows take 4 bytes, so 13 bytes hold 2 columns and the 6-column sign takes messages from
    // 0, 2 and 4; firsts count sign columns, so starting at picture column 5 does not move them.
    QTest::addRow("32 rows, 2 a message, from column 5") << 32 << 13 << 6 << 20 << 5 << QList<int>{0, 2, 4};
    // 8 rows take 1 byte, so 9 bytes hold 4 columns; the 10-column sign still takes messages from
    // 0, 4 and 8 though the picture ends after 6, its dark columns being sent too.
    QTest::addRow("picture ends on the sign") << 8 << 9 << 10 << 6 << 0 << QList<int>{0, 4, 8};
    // 24 rows take 3 bytes, so 64 bytes hold 19 columns, more than the sign's 16.
    QTest::addRow("all in one") << 24 << 64 << 16 << 16 << 0 << QList<int>{0};
}

void LiveLinkTest::sendsColumnsInMessagesThatFit()
{
    QFETCH(int, rows);
    QFETCH(int, mostPayload);
    QFETCH(int, signColumns);
    QFETCH(int, pictureWidth);
    QFETCH(int, first);
    QFETCH(QList<int>, firsts);
    FakeBoard board(Sign(rows, signColumns, mostPayload));
    LiveLink link(Steady);
    const TBitImage picture = Pattern(pictureWidth, rows);
    // Shown before Open: the link keeps the picture and sends it once it has found the sign.
    link.Show(picture, first);
    link.Open(board.Path());
    QTRY_COMPARE(board.Shown(), SignView(picture, first, board.Identity()));
    QList<int> sent;
    // Each Columns message is checked against the board's limit, and its first column is collected
    // in the order sent.
    for (const Live::Message &message : board.Columns()) {
        sent << FakeBoard::FirstOf(message);
        QVERIFY(static_cast<int>(message.payload.size()) <= mostPayload);
    }
    QCOMPARE(sent, firsts);
    QCOMPARE(board.misshapen, 0);
}

void LiveLinkTest::mergesChangesWhileTheBoardIsBusy()
{
    FakeBoard board(Sign(8, 16, 64));
    LiveLink link(Steady);
    Said said(link);
    // Each change counts on in the first two columns.
    const auto counted = [](int count) {
        TBitImage picture = Pattern(16, 8);
        picture.SetWord(0, static_cast<std::uint32_t>(count & 0xFF));
        picture.SetWord(1, static_cast<std::uint32_t>(count >> 8));
        return picture;
    };
    link.Show(counted(0));
    link.Open(board.Path());
    QTRY_COMPARE(board.Shown(), SignView(counted(0), 0, board.Identity()));
    // Cleared so the counts below see only the changes, not the first picture.
    board.received.clear();
    // The board answers after every tenth change.
    board.holdingAcknowledgements = true;
    constexpr int Changes = 200;
    // Change 1 goes out at once; changes 2 to 10 find its acknowledgement held and merge into the
    // picture waiting. Releasing at every tenth change lets the newest waiting state go, and the
    // wait makes sure it went before the next ten.
    for (int change = 1; change <= Changes; ++change) {
        link.Show(counted(change));
        QCoreApplication::processEvents();
        if (change % 10 == 0) {
            const int sent = board.Count(Live::Type::Columns);
            board.ReleaseAcknowledgements();
            QTRY_VERIFY(board.Count(Live::Type::Columns) > sent);
        }
    }
    board.holdingAcknowledgements = false;
    // The last release acknowledges the message for change 200; nothing newer waits, so no further
    // message follows.
    board.ReleaseAcknowledgements();
    QTRY_COMPARE(board.Shown(), SignView(counted(Changes), 0, board.Identity()));
    // The first change, and the newest at each answer.
    QCOMPARE(board.Count(Live::Type::Columns), 1 + Changes / 10);
    QCOMPARE(board.changedNothing, 0);
    // Under Steady's waits, acknowledgements held for a while do not count as a lost board, so the
    // connected sentence stays last.
    QCOMPARE(said.last, Connected(board));
}

void LiveLinkTest::mergesBrightnessToo()
{
    FakeBoard board(Sign(8, 16, 64));
    LiveLink link(Steady);
    link.Open(board.Path());
    QTRY_VERIFY(link.IsConnected());
    board.holdingAcknowledgements = true;
    // Brightness 0 goes out at once; 1 to 14 are each replaced by the next while its
    // acknowledgement is held, so only 15 follows it.
    for (int brightness = 0; brightness <= 15; ++brightness) {
        link.SetBrightness(brightness);
        QCoreApplication::processEvents();
    }
    board.holdingAcknowledgements = false;
    board.ReleaseAcknowledgements();
    QTRY_COMPARE(board.brightness, 15);
    // What the board has already goes no more.
    link.SetBrightness(15);
    link.SetBrightness(3);
    QTRY_COMPARE(board.brightness, 3);
    std::vector<int> sent;
    for (const Live::Message &message : board.received)
        if (message.type == static_cast<std::uint8_t>(Live::Type::Brightness))
            sent.push_back(message.payload[0]);
    // 0 before the hold, 15 as the merged newest, then 3; the repeated 15 sent nothing, since the
    // board already had it.
    QCOMPARE(sent, (std::vector<int>{0, 15, 3}));
}

void LiveLinkTest::retriesThenLosesAndFindsTheBoardAgain()
{
    FakeBoard board(Sign(8, 16, 64));
    LiveLink link(Quick);
    Said said(link);
    // Shown before Open so the first wait sees the whole 16-column picture arrive.
    link.Show(Pattern(16, 8));
    link.Open(board.Path());
    QTRY_COMPARE(board.Shown(), SignView(Pattern(16, 8), 0, board.Identity()));

    // From here the board ignores everything; the picture from column 8 goes out and is never
    // acknowledged.
    board.answering = false;
    const TBitImage later = Pattern(24, 8);
    link.Show(later, 8);
    QTRY_COMPARE(said.last, Lost(board.Path()));
    // The last Columns message received is the unanswered one; its sequence number marks all its
    // repeats.
    const std::uint8_t unanswered = board.Columns().back().sequence;
    const auto sameMessage = [unanswered](const Live::Message &message) {
        return message.type == static_cast<std::uint8_t>(Live::Type::Columns) &&
               message.sequence == unanswered;
    };
    // The first send plus MostRetries repeats, all with the same sequence number.
    QTRY_COMPARE(static_cast<int>(std::count_if(board.received.begin(), board.received.end(), sameMessage)),
                 1 + LiveLink::MostRetries);
    QVERIFY(!link.IsConnected());

    // Identify questions counted before the board answers again, so a later count shows the link
    // asked who is there.
    const int asked = board.Count(Live::Type::Identify);
    board.answering = true;
    QTRY_COMPARE(said.last, Connected(board));
    QVERIFY(board.Count(Live::Type::Identify) > asked);
    // The picture from column 8, shown while the board was lost, arrives once it is found.
    QTRY_COMPARE(board.Shown(), SignView(later, 8, board.Identity()));
}

void LiveLinkTest::anUnpluggedBoardIsFoundAgainUnderItsName()
{
    // The port's name stays while the adapter behind it goes and comes, as udev's names do; it is
    // the first terminal's, so that no other test holds its lock.
    auto board = std::make_unique<FakeBoard>(Sign(8, 16, 64));
    QTemporaryDir folder;
    // The link opens a symbolic link in a temporary folder named after the terminal, so the link's
    // target can change while the name stays.
    const QString port = folder.filePath(QStringLiteral("tty") + QFileInfo(board->Path()).fileName());
    QVERIFY(QFile::link(board->Path(), port));
    LiveLink link(Seeking);
    Said said(link);
    link.Open(port);
    QTRY_VERIFY(link.IsConnected());
    // Unplugged as a message goes: the port fails while it is written to.
    board.reset();
    const TBitImage picture = Pattern(16, 8);
    link.Show(picture);
    // Lost is reported under the port's name, not the terminal behind it.
    QTRY_COMPARE(said.last, Lost(port));

    FakeBoard again(Sign(8, 16, 64));
    again.answering = false;
    // The name now points at a new board that does not answer yet.
    QVERIFY(QFile::remove(port) && QFile::link(again.Path(), port));
    // Longer than the message lost would have been sent again: the port is only asked who is there.
    QTRY_VERIFY(again.Count(Live::Type::Identify) >= 10);
    // Every message the new board got was an Identify: no columns go while the board is not found.
    QCOMPARE(static_cast<int>(again.received.size()), again.Count(Live::Type::Identify));
    // Lost was said once, though the link asked again and again.
    QCOMPARE(said.all.count(Lost(port)), 1);
    again.answering = true;
    // The picture shown while no board was there goes to the new one once it answers.
    QTRY_COMPARE(again.Shown(), SignView(picture, 0, again.Identity()));
}

void LiveLinkTest::aBoardThatRestartsGetsEverythingAgain()
{
    FakeBoard board(Sign(8, 16, 64));
    LiveLink link(Steady);
    const TBitImage picture = Pattern(16, 8);
    link.Show(picture);
    link.Open(board.Path());
    QTRY_COMPARE(board.Shown(), SignView(picture, 0, board.Identity()));
    // Restart changes nothing on the link's side; the same view must come back on the board
    // without another Show.
    board.Restart();
    QTRY_COMPARE(board.Shown(), SignView(picture, 0, board.Identity()));
}

void LiveLinkTest::noiseBeforeAnAcknowledgementIsDroppedWhenSentAgain()
{
    FakeBoard board(Sign(8, 16, 64));
    LiveLink link(Retrying);
    Said said(link);
    link.Open(board.Path());
    QTRY_VERIFY(link.IsConnected());
    // A header broken on the line that announces 80 bytes: the acknowledgement behind it seems theirs.
    board.noiseBeforeAcknowledgement = {Live::FirstMark, Live::SecondMark, 'A', 0x00, 0x50, 0x00};
    link.Show(Pattern(16, 8));
    // The acknowledgement vanishes into the 80 bytes the broken header claims, so the link sends
    // the first Columns message again after its wait; a count of 2 shows the resend.
    QTRY_COMPARE(board.Count(Live::Type::Columns), 2);
    link.Show(Pattern(12, 8));
    QTRY_COMPARE(board.Shown(), SignView(Pattern(12, 8), 0, board.Identity()));
    // The resent message was answered, so the link stayed connected and never said Lost.
    QVERIFY(!said.all.contains(Lost(board.Path())));
}

void LiveLinkTest::reportsARefusal()
{
    FakeBoard board(Sign(8, 16, 64));
    LiveLink link(Steady);
    Said said(link);
    link.Open(board.Path());
    QTRY_VERIFY(link.IsConnected());
    // The board now answers Columns with WrongShape; the link reports it but stays connected.
    board.columnsStatus = Live::Status::WrongShape;
    link.Show(Pattern(16, 8));
    QTRY_COMPARE(said.last, QStringLiteral("Live: die Anzeige lehnt ab: %1.")
                                .arg(QString::fromStdString(Live::StatusText(Live::Status::WrongShape))));
    QVERIFY(link.IsConnected());
    // With Taken the board applies the columns, so the next picture is shown and the connected
    // sentence returns.
    board.columnsStatus = Live::Status::Taken;
    link.Show(Pattern(12, 8));
    QTRY_COMPARE(board.Shown(), SignView(Pattern(12, 8), 0, board.Identity()));
    QTRY_COMPARE(said.last, Connected(board));
}

void LiveLinkTest::saysWhyNothingGoes_data()
{
    QTest::addColumn<int>("signRows");
    QTest::addColumn<int>("mostPayload");
    QTest::addColumn<int>("pictureRows"); // of the picture that cannot go
    QTest::addColumn<QString>("why");
    QTest::addColumn<int>("fittingRows"); // of the picture that goes after it
    // A sign of 8 rows against a 16-row picture; the 8-row picture after it fits.
    QTest::newRow("more rows than the sign has")
        << 8 << 64 << 16 << QStringLiteral("Live: die Anzeige zeigt höchstens 8 Zeilen, das Bild hat 16.") << 8;
    // A column of 32 rows takes 5 bytes and 4 of its own.
    QTest::newRow("not one column fits a message")
        << 32 << 8 << 32
        << QStringLiteral("Live: die Anzeige nimmt höchstens 8 Bytes je Nachricht, zu wenig für eine Spalte von 32 "
                          "Zeilen.")
        << 24;
}

void LiveLinkTest::saysWhyNothingGoes()
{
    QFETCH(int, signRows);
    QFETCH(int, mostPayload);
    QFETCH(int, pictureRows);
    QFETCH(QString, why);
    QFETCH(int, fittingRows);
    FakeBoard board(Sign(signRows, 16, mostPayload));
    LiveLink link(Steady);
    Said said(link);
    link.Show(Pattern(16, pictureRows));
    link.Open(board.Path());
    // The sentence carries the sign's own limits, so it can only come after the board has
    // answered.
    QTRY_COMPARE(said.last, why);
    // In the second row 24 rows take 3 bytes, and 5 + 3 = 8 fills the 8-byte message exactly, one
    // column each.
    link.Show(Pattern(16, fittingRows));
    // A plain comparison: showing a fitting picture puts the connected sentence back at once,
    // before anything is sent.
    QCOMPARE(said.last, Connected(board));
    QTRY_COMPARE(board.Shown(), SignView(Pattern(16, fittingRows), 0, board.Identity()));
    // The refused picture never went out.
    QCOMPARE(board.misshapen, 0);
}

void LiveLinkTest::saysWhenNoBoardAnswers()
{
    FakeBoard board(Sign(8, 16, 64));
    // The board never answers, so the link asks again and then gives up.
    board.answering = false;
    LiveLink link(Quick);
    Said said(link);
    QSignalSpy gaveUp(&link, &LiveLink::GaveUp);
    link.Open(board.Path());
    QTRY_COMPARE(said.last, QStringLiteral("Live: keine Antwort von %1: das Programm aus „Programm für die "
                                           "Anzeige…“ auf das Board laden.")
                                .arg(board.Path()));
    QCOMPARE(gaveUp.count(), 1);
    QVERIFY(!link.IsOn());
    // An Arduino restarts when its port opens and misses the first question.
    QVERIFY(board.Count(Live::Type::Identify) > 1);
}

void LiveLinkTest::refusesAnotherVersion()
{
    Live::Identity newer = Sign(8, 16, 64);
    // One version ahead of the link's own; the identity is otherwise a normal sign.
    newer.version = Live::Version + 1;
    FakeBoard board(newer);
    LiveLink link(Steady);
    Said said(link);
    QSignalSpy gaveUp(&link, &LiveLink::GaveUp);
    link.Show(Pattern(16, 8));
    link.Open(board.Path());
    QTRY_COMPARE(gaveUp.count(), 1);
    QCOMPARE(said.last,
             QStringLiteral("Live: das Programm auf dem Board an %1 spricht Version %2 statt %3: das "
                            "Programm aus „Programm für die Anzeige…“ neu auf das Board laden.")
                 .arg(board.Path())
                 .arg(Live::Version + 1)
                 .arg(Live::Version));
    // The picture shown before Open never goes to a board of another version.
    QCOMPARE(board.Count(Live::Type::Columns), 0);
}

enum class OpenFault { Busy, Missing, NoPermission };
// Registered so the data table can carry the fault as a column.
Q_DECLARE_METATYPE(OpenFault)

void LiveLinkTest::namesWhyThePortDidNotOpen_data()
{
    QTest::addColumn<OpenFault>("fault");
    QTest::addColumn<QString>("sentence");
    QTest::addRow("busy") << OpenFault::Busy
                          << QStringLiteral(
                                 "Live: der Anschluss %1 ist belegt: ein anderes Programm hat ihn offen.");
    QTest::addRow("missing") << OpenFault::Missing << QStringLiteral("Live: den Anschluss %1 gibt es nicht.");
    QTest::addRow("no permission") << OpenFault::NoPermission
                                   << QStringLiteral(
                                          "Live: keine Rechte am Anschluss %1: den Benutzer in die "
                                          "Gruppe „dialout“ aufnehmen und neu anmelden.");
}

void LiveLinkTest::namesWhyThePortDidNotOpen()
{
    QFETCH(OpenFault, fault);
    QFETCH(QString, sentence);
    FakeBoard board(Sign(8, 16, 64));
    QString path = board.Path();
    LiveLink holder(Steady);
    // Each case leaves path pointing at a port that fails in its own way: held by another open
    // link, not there at all, or with every permission removed.
    switch (fault) {
    case OpenFault::Busy:
        holder.Open(path);
        QVERIFY(holder.IsOn());
        break;
    case OpenFault::Missing:
        path = QStringLiteral("/dev/zarnit-kein-anschluss");
        break;
    case OpenFault::NoPermission:
        // Root ignores the mode bits, so the refusal cannot be made there.
        if (geteuid() == 0)
            QSKIP("root opens every port");
        QCOMPARE(chmod(path.toLocal8Bit().constData(), 0), 0);
        break;
    }
    LiveLink link(Steady);
    Said said(link);
    QSignalSpy gaveUp(&link, &LiveLink::GaveUp);
    link.Open(path);
    // Plain comparisons: a port that fails to open is reported, and GaveUp emitted, within Open
    // itself.
    QCOMPARE(said.last, sentence.arg(path));
    QCOMPARE(gaveUp.count(), 1);
    QVERIFY(!link.IsOn());
}

void LiveLinkTest::endTellsTheBoardAndFreesThePort()
{
    FakeBoard board(Sign(8, 16, 64));
    LiveLink link(Steady);
    Said said(link);
    link.Open(board.Path());
    QTRY_VERIFY(link.IsConnected());
    // End reports and switches off at once; the End message reaches the board after.
    link.End();
    QCOMPARE(said.last, QStringLiteral("Live-Anzeige aus."));
    QVERIFY(!link.IsOn());
    QTRY_COMPARE(board.Count(Live::Type::End), 1);
    // A second link opening the same port shows the first has let it go, where in the busy case an
    // open link keeps others out.
    LiveLink next(Steady);
    next.Open(board.Path());
    QTRY_VERIFY(next.IsConnected());
}

void LiveLinkTest::endTellsABoardThatDoesNotAnswer_data()
{
    QTest::addColumn<bool>("answeredBefore");
    QTest::addRow("never answered") << false;
    QTest::addRow("lost") << true;
}

void LiveLinkTest::endTellsABoardThatDoesNotAnswer()
{
    QFETCH(bool, answeredBefore);
    FakeBoard board(Sign(8, 16, 64));
    // In the lost row the board answers first and stops later; in the other it never answers.
    board.answering = answeredBefore;
    LiveLink link(Seeking);
    Said said(link);
    link.Open(board.Path());
    if (answeredBefore) {
        QTRY_VERIFY(link.IsConnected());
        board.answering = false;
        link.Show(Pattern(16, 8));
        QTRY_COMPARE(said.last, Lost(board.Path()));
    }
    // The port open, its board asked.
    const int asked = board.Count(Live::Type::Identify);
    QTRY_VERIFY(board.Count(Live::Type::Identify) > asked);
    // End goes out though no board answered, and the link is off at once.
    link.End();
    QVERIFY(!link.IsOn());
    QTRY_COMPARE(board.Count(Live::Type::End), 1);
}

namespace {

QAction *LiveItem(RunningZarnit &zarnit)
{
    // The window's "Live-Anzeige" action, found by its object name.
    return zarnit.Form1().findChild<QAction *>(QStringLiteral("LiveAnzeige1"));
}

// Checks "Live-Anzeige" by its key and types the port into the chooser, or takes the one it offers.
void SwitchOn(RunningZarnit &zarnit, const QString &typed = {})
{
    // Registered before F6 opens the chooser; other modals are passed over.
    auto answering = AnswerNextModal([typed](QWidget *modal) {
        auto *chooser = qobject_cast<LivePortDialog *>(modal);
        if (!chooser)
            return;
        // An empty port keeps what the chooser offers, as switchingOffAndClosingEndTheView needs
        // for its second switch-on.
        if (!typed.isEmpty()) {
            auto *path = chooser->findChild<QLineEdit *>(QStringLiteral("PortPath"));
            // Cleared first, as the chooser may already hold the port taken last.
            path->clear();
            QTest::keyClicks(path, typed);
        }
        chooser->findChild<QDialogButtonBox *>(QStringLiteral("Buttons"))
            ->button(QDialogButtonBox::Ok)
            ->click();
    });
    // The main window must be active for F6 to reach it.
    QVERIFY(zarnit.ActivateMain());
    QTest::keyClick(&zarnit.Form1(), Qt::Key_F6);
}

// The panel where the window shows the link's sentences.
QString Notice(RunningZarnit &zarnit) { return zarnit.Find<QLabel>("NoticePanel")->text(); }

// A sign of four rows of 16 modules, taking 32 columns a message.
Live::Identity WindowSign() { return Sign(32, 128, 5 + 32 * 4, "MAX7219 16×8×8"); }

} // namespace

void LiveLinkTest::chooserListsThePortsAndKeepsTheChosenOne()
{
    // The machine's real ports; the chooser must list the same, in the same order.
    const QList<QSerialPortInfo> known = QSerialPortInfo::availablePorts();
    if (known.isEmpty())
        QSKIP("this machine has no serial port");
    // Saving the last port first makes the chooser start on it.
    SaveLivePort(known.last().systemLocation());
    LivePortDialog chooser;
    auto *ports = chooser.findChild<QListWidget *>(QStringLiteral("Ports"));
    QCOMPARE(ports->count(), known.size());
    for (int row = 0; row < ports->count(); ++row) {
        // Each item keeps the port's location as its UserRole data, and its text begins with it.
        QCOMPARE(ports->item(row)->data(Qt::UserRole).toString(), known[row].systemLocation());
        QVERIFY(ports->item(row)->text().startsWith(known[row].systemLocation()));
    }
    QCOMPARE(ports->currentRow(), known.size() - 1);
    QCOMPARE(chooser.Port(), known.last().systemLocation());
    ports->setCurrentRow(0);
    QCOMPARE(chooser.Port(), known.first().systemLocation());
    // Accepting saves the row chosen, not the one offered.
    chooser.accept();
    QCOMPARE(LoadLivePort(), known.first().systemLocation());
}

void LiveLinkTest::drawingSendsTheNewColumn()
{
    FakeBoard board(WindowSign());
    RunningZarnit zarnit;
    SwitchOn(zarnit, board.Path());
    QVERIFY(LiveItem(zarnit)->isChecked());
    QTRY_COMPARE(Notice(zarnit), Connected(board));
    QTRY_COMPARE(board.Shown(), SignView(zarnit.Picture(), 0, board.Identity()));
    board.received.clear();
    // A click in cell 3, 5 lights that pixel, changing column 3 only.
    QTest::mousePress(zarnit.CanvasWidget(), Qt::LeftButton, {}, CellCentre(3, 5));
    QTest::mouseRelease(zarnit.CanvasWidget(), Qt::LeftButton, {}, CellCentre(3, 5));
    QCOMPARE(zarnit.Picture().GetPixel(3, 5), 1);
    QTRY_COMPARE(board.Shown(), SignView(zarnit.Picture(), 0, board.Identity()));
    // One message, though a slow machine may have sent it again.
    const std::vector<Live::Message> sent = board.Columns();
    QVERIFY(!sent.empty());
    QVERIFY(std::all_of(sent.begin(), sent.end(), [&](const Live::Message &m) { return m == sent.front(); }));
    // Only column 3 goes, in a message of one column, though the sign has 128.
    QCOMPARE(FakeBoard::FirstOf(sent.front()), 3);
    QCOMPARE(FakeBoard::CountOf(sent.front()), 1);
}

void LiveLinkTest::followsTheScrollAndTheFrameShown()
{
    FakeBoard board(WindowSign());
    RunningZarnit zarnit;
    PictureDocument &document = zarnit.Form1().Document();
    // 200 columns, wider than the sign's 128, so there is room to scroll.
    document.Replace(Pattern(200, 32), QStringLiteral("Muster"));
    SwitchOn(zarnit, board.Path());
    QTRY_COMPARE(board.Shown(), SignView(document.Picture(), 0, board.Identity()));
    zarnit.Find<QScrollBar>("ScrollBar1")->setValue(50);
    // The scroll bar's value is the grid's first visible column, and the link follows it.
    QCOMPARE(zarnit.Form1().Grid().FirstVisibleColumn(), 50);
    QTRY_COMPARE(board.Shown(), SignView(document.Picture(), 50, board.Identity()));
    // A new empty frame becomes the one shown, and the sign goes dark.
    document.InsertEmptyFrame();
    QTRY_COMPARE(board.Shown(), SignView(TBitImage(), 0, board.Identity()));
    // The picture's last columns, and dark beside them.
    document.GoToFrame(0);
    // Scrolled as far as it goes, the first visible column is late enough that the sign runs past
    // the picture's 200 columns.
    zarnit.Find<QScrollBar>("ScrollBar1")->setValue(zarnit.Find<QScrollBar>("ScrollBar1")->maximum());
    const int first = zarnit.Form1().Grid().FirstVisibleColumn();
    QVERIFY(first + board.Identity().columns > document.Picture().Width());
    QTRY_COMPARE(board.Shown(), SignView(document.Picture(), first, board.Identity()));
}

void LiveLinkTest::switchingOffAndClosingEndTheView()
{
    FakeBoard board(WindowSign());
    auto zarnit = std::make_unique<RunningZarnit>();
    SwitchOn(*zarnit, board.Path());
    QTRY_COMPARE(Notice(*zarnit), Connected(board));
    // Triggering the checked item switches it off, and the board is told End.
    LiveItem(*zarnit)->trigger();
    QVERIFY(!LiveItem(*zarnit)->isChecked());
    QTRY_COMPARE(board.Count(Live::Type::End), 1);
    QCOMPARE(Notice(*zarnit), QStringLiteral("Live-Anzeige aus."));
    // The chooser offers the port taken last time.
    SwitchOn(*zarnit);
    QTRY_COMPARE(Notice(*zarnit), Connected(board));
    // Destroying the window ends the live view too: a second End.
    zarnit.reset();
    QTRY_COMPARE(board.Count(Live::Type::End), 2);
}

void LiveLinkTest::aPortThatFailsUnchecksTheItem()
{
    RunningZarnit zarnit;
    // A port that does not exist: the link fails within Open and the item is left unchecked.
    SwitchOn(zarnit, QStringLiteral("/dev/zarnit-kein-anschluss"));
    QVERIFY(!LiveItem(zarnit)->isChecked());
    QCOMPARE(Notice(zarnit), QStringLiteral("Live: den Anschluss /dev/zarnit-kein-anschluss gibt es nicht."));
}

void LiveLinkTest::sketchDialogBrightnessShowsLive()
{
    FakeBoard board(WindowSign());
    RunningZarnit zarnit;
    SwitchOn(zarnit, board.Path());
    QTRY_COMPARE(Notice(zarnit), Connected(board));
    int chosen = -1;
    // Answers the display-program dialog while it is open, so the brightness is checked live,
    // before the dialog closes.
    auto answering = AnswerNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<DisplaySketchDialog *>(modal);
        if (!dialog)
            return;
        auto *brightness = dialog->findChild<QSpinBox *>(QStringLiteral("Brightness"));
        // Always a value other than the current one, so setting it is a change: 9, or 10 if it
        // already is 9.
        chosen = brightness->value() == 9 ? 10 : 9;
        brightness->setValue(chosen);
        QTRY_COMPARE(board.brightness, chosen);
        // Rejecting the dialog leaves the board at the chosen brightness, as checked below.
        dialog->reject();
    });
    zarnit.Form1().findChild<QAction *>(QStringLiteral("ProgrammFuerAnzeige1"))->trigger();
    QVERIFY(chosen >= 0);
    QCOMPARE(board.brightness, chosen);
}

QTEST_MAIN(LiveLinkTest)
#include "test_livelink.moc"
