// The info window with the program's name, web address and copyright.
#pragma once

#include <QDialog>

class TForm3 : public QDialog {
    Q_OBJECT

public:
    explicit TForm3(QWidget *parent = nullptr);

public slots:
    void BitBtn1Click();
};
