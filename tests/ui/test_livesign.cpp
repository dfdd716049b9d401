// The window's live link talking to the display program itself, running on a simulated board behind
// a pseudo-terminal: what it shows, a burst of changes, and a board that goes quiet and comes back.
#include "SerialBridge.h"
#include "SignModels.h"
#include "SketchBuild.h"
#include "io/LiveLink.h"
#include "tests/PictureFixture.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <random>

namespace {

TBitImage Scattered(int width, int height, unsigned seed)
{
    TBitImage picture;
    picture.SetHeight(height);
    picture.SetWidth(width);
    std::mt19937 random(seed);
    for (int x = 0; x < width; ++x)
        picture.SetWord(x, static_cast<std::uint32_t>(random()));
    return picture;
}

// A board of MAX7219 modules, four in a row unless told, running the display program of a small
// picture so high.
class SimulatedSign {
public:
    explicit SimulatedSign(int height = 16, int modules = 4) : height_(height)
    {
        choices_.count = modules;
        TBitImage stored;
        stored.SetHeight(height);
        stored.SetWidth(2);
        const SketchBuild built = CompileSketch(BuildDisplaySketch({Frame{stored, 100}}, {}, choices_), choices_.board);
        if (built.status != 0)
            throw std::runtime_error(built.output);
        bridge_ = std::make_unique<SerialBridge>(built.elf, choices_.board, [this](SimulatedBoard &board) {
            model_ = std::make_unique<SignModel>(board, choices_, height_);
        });
    }
    QString Port() const { return QString::fromStdString(bridge_->PortPath()); }
    SerialBridge &Bridge() { return *bridge_; }
    std::string Lit()
    {
        std::string rows;
        bridge_->WithBoard([&](SimulatedBoard &) { rows = RowsOf(model_->Lit()); });
        return rows;
    }

private:
    int height_;
    SignChoices choices_; // on an Uno
    std::unique_ptr<SignModel> model_;
    std::unique_ptr<SerialBridge> bridge_;
};

} // namespace

class LiveSignTest : public QObject {
    Q_OBJECT

private slots:
    void theSignShowsWhatTheLinkSends();
    void aBurstOfChangesEndsWithTheLastState();
    void aBoardThatGoesQuietIsLostAndFoundAgain();
};

void LiveSignTest::theSignShowsWhatTheLinkSends()
{
    SimulatedSign sign;
    LiveLink link;
    QSignalSpy said(&link, &LiveLink::StatusChanged);
    link.Open(sign.Port());
    QTRY_VERIFY_WITH_TIMEOUT(link.IsConnected(), 5000);
    QCOMPARE(link.Sign().display, std::string("MAX7219 4×8×8 in 2 Reihen"));
    QVERIFY(said.last().at(0).toString().startsWith(QStringLiteral("Live: MAX7219 4×8×8 in 2 Reihen an ")));
    // From column 10 of a wider picture.
    const TBitImage picture = Scattered(60, 16, 1);
    link.Show(picture, 10);
    TBitImage shown;
    shown.SetHeight(16);
    shown.SetWidth(32);
    for (int x = 0; x < 32; ++x)
        shown.SetWord(x, picture.Word(10 + x));
    QTRY_COMPARE_WITH_TIMEOUT(sign.Lit(), RowsOf(shown), 5000);
}

void LiveSignTest::aBurstOfChangesEndsWithTheLastState()
{
    // 32 × 128, the largest sign an Uno takes whole frames of.
    SimulatedSign sign(32, 16);
    LiveLink link;
    link.Open(sign.Port());
    QTRY_VERIFY_WITH_TIMEOUT(link.IsConnected(), 5000);
    const int before = sign.Bridge().MessagesFromHost();
    // Two hundred drawing moves, each a cell more, 2 ms apart, faster than a message goes and comes.
    TBitImage picture;
    picture.SetHeight(32);
    picture.SetWidth(128);
    QElapsedTimer drawing;
    drawing.start();
    for (int move = 0; move < 200; ++move) {
        picture.SetPixel(move % 128, move / 128 % 32, 1);
        link.Show(picture);
        QTest::qWait(2);
    }
    const double seconds = drawing.elapsed() / 1000.0;
    QElapsedTimer arriving;
    arriving.start();
    while (sign.Lit() != RowsOf(picture) && arriving.elapsed() < 5000)
        QTest::qWait(1);
    QCOMPARE(sign.Lit(), RowsOf(picture));
    const int messages = sign.Bridge().MessagesFromHost() - before;
    qInfo("200 moves in %.1f s reached the sign in %d messages, the last state %lld ms after the last move",
          seconds, messages, static_cast<long long>(arriving.elapsed()));
    // Changes that came while a message was out went together into the next one.
    QVERIFY2(messages < 200, qPrintable(QString::number(messages)));
}

void LiveSignTest::aBoardThatGoesQuietIsLostAndFoundAgain()
{
    SimulatedSign sign;
    LiveLink link;
    QSignalSpy said(&link, &LiveLink::StatusChanged);
    link.Open(sign.Port());
    QTRY_VERIFY_WITH_TIMEOUT(link.IsConnected(), 5000);
    sign.Bridge().Halt();
    const TBitImage first = Scattered(32, 16, 2);
    link.Show(first);
    // Three retries of 500 ms each go unanswered.
    QTRY_VERIFY_WITH_TIMEOUT(!link.IsConnected(), 5000);
    const TBitImage newest = Scattered(32, 16, 3);
    link.Show(newest);
    sign.Bridge().Resume();
    QTRY_VERIFY_WITH_TIMEOUT(link.IsConnected(), 8000);
    QTRY_COMPARE_WITH_TIMEOUT(sign.Lit(), RowsOf(newest), 5000);
    QVERIFY(said.count() >= 3);
}

QTEST_MAIN(LiveSignTest)
#include "test_livesign.moc"
