// The duration dialog's controls: the milliseconds a frame stands, and whether every frame takes them.
#include "windows/DurationDialog.h"

#include "model/Frame.h"
#include "widgets/NamedControl.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

DurationDialog::DurationDialog(int duration, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DurationDialog"));
    setWindowTitle(QStringLiteral("Dauer"));
    // The controls are made without a parent; the form layout hands them to the dialog when they
    // are added.
    duration_ = Named<QSpinBox>("Duration");
    // The range comes before the value. The spin box's default range of 0 to 99 would clamp a
    // longer duration.
    duration_->setRange(Frame::MinDuration, Frame::MaxDuration);
    // A GIF keeps hundredths of a second.
    duration_->setSingleStep(10);
    duration_->setSuffix(QStringLiteral(" ms"));
    duration_->setValue(duration);
    // "&alle" gives the box the mnemonic Alt+A.
    allFrames_ = Named<QCheckBox>("AllFrames", QStringLiteral("Für &alle Bilder"));
    auto *buttons = Named<QDialogButtonBox>("Buttons", QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("&Dauer des Bildes:"), duration_);
    layout->addRow(allFrames_);
    layout->addRow(buttons);
}

// Read once the dialog is closed; the value always lies within the frame's allowed range.
int DurationDialog::Duration() const { return duration_->value(); }

bool DurationDialog::ForAllFrames() const { return allFrames_->isChecked(); }
