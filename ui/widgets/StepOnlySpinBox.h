// A number box changed only by its arrow buttons and the arrow keys: typing and the wheel are off.
#pragma once

#include <QLineEdit>
#include <QSpinBox>
#include <QWheelEvent>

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

protected:
    // A wheel turned while passing over the box would otherwise cut columns off unnoticed.
    void wheelEvent(QWheelEvent *event) override { event->ignore(); }
};
