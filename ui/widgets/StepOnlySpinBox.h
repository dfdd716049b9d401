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
    // Nothing can be typed, cut or pasted here, so the window's shortcuts (copy, select all, delete)
    // keep their keys while the box has the focus; the arrow keys still step it.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            event->ignore();
            return true;
        }
        return QSpinBox::event(event);
    }
    // A wheel turned while passing over the box would otherwise cut columns off unnoticed.
    void wheelEvent(QWheelEvent *event) override { event->ignore(); }
};
