// A number box changed only by its arrow buttons, the arrow keys and the wheel: typing is off.
#pragma once

#include <QLineEdit>
#include <QSpinBox>

class StepOnlySpinBox : public QSpinBox {
public:
    StepOnlySpinBox(int minimum, int maximum, int step, int value, QWidget *parent) : QSpinBox(parent)
    {
        setRange(minimum, maximum);
        setSingleStep(step);
        setValue(value);
        // Only the text field is read-only; the box itself still steps.
        lineEdit()->setReadOnly(true);
    }
};
