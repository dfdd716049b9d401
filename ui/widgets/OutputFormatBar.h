// The controls under the output text that choose its format: "Format:", for C and Python the
// array's "Name:", and for C "PROGMEM (AVR)". A name that is no identifier is shown in red and not
// taken; the last good one stays.
#pragma once

#include "text/TextFormats.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

class OutputFormatBar : public QWidget {
    Q_OBJECT

public:
    explicit OutputFormatBar(QWidget *parent = nullptr);

    const OutputFormat &Output() const { return output_; }
    // Shows the output without announcing it.
    void SetOutput(const OutputFormat &output);

signals:
    void OutputChanged(const OutputFormat &output);

private:
    void TakeFormat(int index);
    void TakeName(const QString &name);
    void TakeProgmem(bool progmem);
    void ShowOutput();
    void Announce();

    OutputFormat output_;
    QComboBox *formatBox_ = nullptr;
    QLineEdit *nameEdit_ = nullptr;
    QCheckBox *progmemBox_ = nullptr;
};
