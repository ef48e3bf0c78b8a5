#include "core/forms/ColorButton.h"

#include <QColorDialog>

#include "core/forms/Colors.h"
#include "core/forms/ModalRunner.h"

ColorButton::ColorButton(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &ColorButton::choose);
    setColor(0);
}

void ColorButton::setColor(int color)
{
    color_ = color;
    QPalette shown = palette();
    shown.setColor(QPalette::ButtonText, toQColor(color));
    setPalette(shown);
}

void ColorButton::choose()
{
    QColorDialog dialog(toQColor(color_), this);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    if (runModal(dialog) != QDialog::Accepted || !dialog.selectedColor().isValid())
        return;
    setColor(fromQColor(dialog.selectedColor()));
    emit colorChosen(color_);
}
