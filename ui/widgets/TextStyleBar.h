// The controls under the output text that choose its format: "Format:", for C and Python the
// array's "Name:", and for C "PROGMEM (AVR)". A name that is no identifier is shown in red and not
// taken; the last good one stays.
#pragma once

#include "TextFormats.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

class TextStyleBar : public QWidget {
    Q_OBJECT

public:
    explicit TextStyleBar(QWidget *parent = nullptr);

    const TextStyle &Style() const { return style_; }
    // Shows the style without announcing it.
    void SetStyle(const TextStyle &style);

signals:
    void StyleChanged(const TextStyle &style);

private:
    void TakeFormat(int index);
    void TakeName(const QString &name);
    void TakeProgmem(bool progmem);
    void ShowStyle();
    void Announce();

    TextStyle style_;
    QComboBox *formatBox_ = nullptr;
    QLineEdit *nameEdit_ = nullptr;
    QCheckBox *progmemBox_ = nullptr;
};
