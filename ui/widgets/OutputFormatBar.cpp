// The output window's format, array name and PROGMEM controls: a name that is no valid array name
// is shown in red and never taken, so the text is always written under a name that reads back.
#include "widgets/OutputFormatBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

OutputFormatBar::OutputFormatBar(QWidget *parent) : QWidget(parent)
{
    auto *formatLabel = new QLabel(QStringLiteral("Format:"), this);
    formatLabel->setGeometry(0, 4, 48, 13);
    formatBox_ = new QComboBox(this);
    formatBox_->setObjectName(QStringLiteral("FormatBox"));
    formatBox_->setGeometry(50, 0, 180, 22);
    for (const TextFormatInfo &info : AllTextFormats())
        formatBox_->addItem(QString::fromUtf8(info.title));

    auto *nameLabel = new QLabel(QStringLiteral("Name:"), this);
    nameLabel->setGeometry(0, 32, 48, 13);
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(QStringLiteral("NameEdit"));
    nameEdit_->setGeometry(50, 28, 120, 22);
    nameEdit_->setMaxLength(64);
    nameEdit_->setToolTip(QStringLiteral("Name des Arrays: Buchstaben, Ziffern und _, nicht mit einer Ziffer "
                                         "am Anfang, kein Schlüsselwort von C, C++ oder Python"));
    progmemBox_ = new QCheckBox(QStringLiteral("PROGMEM (AVR)"), this);
    progmemBox_->setObjectName(QStringLiteral("ProgmemBox"));
    progmemBox_->setGeometry(180, 30, 170, 17);

    connect(formatBox_, &QComboBox::currentIndexChanged, this, &OutputFormatBar::TakeFormat);
    connect(nameEdit_, &QLineEdit::textEdited, this, &OutputFormatBar::TakeName);
    // Leaving a name that is no identifier shows the one in use again.
    connect(nameEdit_, &QLineEdit::editingFinished, this, &OutputFormatBar::ShowOutput);
    connect(progmemBox_, &QCheckBox::toggled, this, &OutputFormatBar::TakeProgmem);
    ShowOutput();
}

void OutputFormatBar::SetOutput(const OutputFormat &output)
{
    output_ = output;
    ShowOutput();
}

void OutputFormatBar::TakeFormat(int index)
{
    output_.format = AllTextFormats().at(static_cast<std::size_t>(index)).format;
    ShowOutput();
    Announce();
}

void OutputFormatBar::TakeName(const QString &name)
{
    const bool good = IsArrayName(name.toStdString());
    nameEdit_->setStyleSheet(good ? QString() : QStringLiteral("color: red"));
    if (good && name.toStdString() != output_.name) {
        output_.name = name.toStdString();
        Announce();
    }
}

void OutputFormatBar::TakeProgmem(bool progmem)
{
    output_.progmem = progmem;
    Announce();
}

void OutputFormatBar::ShowOutput()
{
    const QSignalBlocker formatQuiet(formatBox_);
    const QSignalBlocker progmemQuiet(progmemBox_);
    const auto &formats = AllTextFormats();
    formatBox_->setCurrentIndex(static_cast<int>(
        std::find_if(formats.begin(), formats.end(),
                     [this](const TextFormatInfo &info) { return info.format == output_.format; }) -
        formats.begin()));
    nameEdit_->setText(QString::fromStdString(output_.name));
    nameEdit_->setStyleSheet(QString());
    progmemBox_->setChecked(output_.progmem);
    // The name names an array only in C and Python, the flash only matters in C.
    nameEdit_->setEnabled(output_.format == TextFormat::CArray || output_.format == TextFormat::Python);
    progmemBox_->setEnabled(output_.format == TextFormat::CArray);
}

void OutputFormatBar::Announce() { emit OutputChanged(output_); }
