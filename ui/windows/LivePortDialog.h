// The port "Live-Anzeige" opens: the serial ports the system knows, with the names their USB
// adapters give, or a path typed in (a port the list does not know, such as a pseudo-terminal).
#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

class LivePortDialog : public QDialog {
    Q_OBJECT

public:
    // Starts at the port kept last time; accepting keeps the one chosen.
    explicit LivePortDialog(QWidget *parent = nullptr);

    QString Port() const;

protected:
    void done(int result) override;

private:
    QListWidget *ports_ = nullptr;
    QLineEdit *path_ = nullptr;
};
