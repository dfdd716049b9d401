// At the start, work left over by programs that ended without a normal end is offered back, newest
// first, before the picture is used: restored into the document, discarded after a second question,
// or kept for a later start. A damaged file is moved aside and never loaded half-way; one from a
// newer version, or one that cannot be read just now, stays where it is; one whose work its file
// holds as it stood is removed without asking.
#pragma once

#include <QString>

class PictureDocument;
class QWidget;
class RecoveryJournal;
struct RecoveryRecord;

class RecoveryOffer {
public:
    enum class Answer { Restore, Discard, Later };

    RecoveryOffer(PictureDocument &document, RecoveryJournal &journal, QWidget *parent);

    struct Outcome {
        bool restored = false; // the document now holds left-over work
        QString notice;        // for the status bar; empty when there is nothing to tell
    };

    // Offers each left-over work in turn.
    Outcome Run();

private:
    Answer Ask(const RecoveryRecord &record);
    bool DiscardConfirmed(const RecoveryRecord &record);
    void TellUnreadable(const QString &path, const QString &reason, const QString &aside);

    PictureDocument &document_;
    RecoveryJournal &journal_;
    QWidget *parent_;
};

// "vom 16.12.2026 um 01:23 Uhr (3 Bilder mit je 120 Spalten, Datei „bild.gif“)"
QString DescribeWork(const RecoveryRecord &record);
