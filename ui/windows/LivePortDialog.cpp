// The chooser of the live view's port: a click in the list fills in the path, which is what opens.
#include "windows/LivePortDialog.h"

#include "io/SignSettings.h"
#include "widgets/NamedControl.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSerialPortInfo>

namespace {

// "/dev/ttyUSB0 (USB-Serial, QinHeng)": the path, and what the adapter calls itself, where it does.
QString Caption(const QSerialPortInfo &port)
{
    QStringList names;
    for (const QString &name : {port.description(), port.manufacturer()})
        if (!name.isEmpty())
            names << name;
    return names.isEmpty()
               ? port.systemLocation()
               : QStringLiteral("%1 (%2)").arg(port.systemLocation(), names.join(QStringLiteral(", ")));
}

} // namespace

LivePortDialog::LivePortDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LivePortDialog"));
    setWindowTitle(QStringLiteral("Live-Anzeige"));
    ports_ = Named<QListWidget>("Ports", this);
    path_ = Named<QLineEdit>("PortPath", LoadLivePort(), this);
    path_->setPlaceholderText(QStringLiteral("/dev/ttyUSB0"));
    for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts()) {
        auto *item = new QListWidgetItem(Caption(port), ports_);
        item->setData(Qt::UserRole, port.systemLocation());
        if (port.systemLocation() == path_->text())
            ports_->setCurrentItem(item);
    }
    auto *buttons = Named<QDialogButtonBox>("Buttons", QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *open = buttons->button(QDialogButtonBox::Ok);
    open->setEnabled(!Port().isEmpty());
    connect(path_, &QLineEdit::textChanged, open, [this, open] { open->setEnabled(!Port().isEmpty()); });
    // The selection, not the current item, which the list sets by itself when it takes the focus.
    connect(ports_, &QListWidget::itemSelectionChanged, path_, [this] {
        const QList<QListWidgetItem *> chosen = ports_->selectedItems();
        if (!chosen.isEmpty())
            path_->setText(chosen.first()->data(Qt::UserRole).toString());
    });
    connect(ports_, &QListWidget::itemActivated, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Anschlüsse:"), ports_);
    layout->addRow(QStringLiteral("A&nschluss:"), path_);
    layout->addRow(buttons);
}

QString LivePortDialog::Port() const { return path_->text().trimmed(); }

void LivePortDialog::done(int result)
{
    if (result == QDialog::Accepted)
        SaveLivePort(Port());
    QDialog::done(result);
}
