// What the user decided when the desktop session began to end (a logout), kept for the closes that
// end it: the session manager then quits the application, and its windows close without asking
// again. A close after a logout that did not happen asks as usual.
#pragma once

#include <QObject>

class SessionEnd : public QObject {
    Q_OBJECT

public:
    enum class Decision {
        None,       // nothing decided: a close asks as usual
        Confirmed,  // the user agreed to end with unkept work: it ends normally
        Unattended, // nobody could be asked: it ends without a question, its work kept for the next start
    };

    explicit SessionEnd(QObject *parent = nullptr);

    // What was decided while the session manager asked to keep the data.
    void Decide(Decision decision) { decision_ = decision; }
    // The decision that holds for a close happening now: the one made, while the application is
    // being told to quit; None at any other time.
    Decision ForCloseNow() const { return quitting_ ? decision_ : Decision::None; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Decision decision_ = Decision::None;
    bool quitting_ = false;
};
