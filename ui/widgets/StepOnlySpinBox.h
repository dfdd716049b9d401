// A number box changed only by its arrow buttons and the arrow keys: typing and the wheel are off.
#pragma once

#include <QKeyEvent>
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
    // A key typed into the box goes to the box, though it takes only the arrows: a letter does not
    // choose a tool from here. Nothing can be cut, pasted, selected or deleted in it, so the
    // window's shortcuts for those (Ctrl with a key, Entf) keep their keys.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool typed =
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
                key->key() != Qt::Key_Delete && !key->text().isEmpty();
            event->setAccepted(typed);
            return true;
        }
        return QSpinBox::event(event);
    }
    // A wheel turned while passing over the box would otherwise cut columns off unnoticed.
    void wheelEvent(QWheelEvent *event) override { event->ignore(); }
};
