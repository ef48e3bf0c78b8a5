#include "core/forms/FormRows.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include "core/Wording.h"
#include "core/forms/Latin1.h"

void setCaption(QWidget* control, const QString& text)
{
    if (auto label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
    else
        control->setWindowTitle(text);
}

QString rowCaption(const QWidget* control)
{
    for (const QLabel* caption : control->window()->findChildren<QLabel*>())
        if (caption->buddy() == control)
            return caption->text();
    return control->objectName();
}

FormRows::FormRows(QWidget* form, const char* section) : form_(form), section_(section)
{
    form->setObjectName(fromLatin1(section));
    form->setWindowTitle(label(section));
}

QString FormRows::label(const char* key) const
{
    return fromLatin1(wording().getText(kLabelWord, section_, key));
}

QString FormRows::hint(const char* key) const
{
    return fromLatin1(wording().getText(kHintWord, section_, key));
}

QLabel* FormRows::label(const char* name, QWidget* parent)
{
    return captioned(new QLabel(parent), name);
}

QGroupBox* FormRows::group(const char* name, QWidget* parent)
{
    return captioned(new QGroupBox(parent), name);
}

QWidget* FormRows::page(QTabWidget* tabs, const char* name)
{
    auto page = named(new QWidget(tabs), name);
    tabs->addTab(page, label(name));
    return page;
}

namespace {

int nextRow(const QGridLayout* grid)
{
    return grid->count() == 0 ? 0 : grid->rowCount();
}

} // namespace

QCheckBox* FormRows::check(QGridLayout* grid, const char* name)
{
    auto box = captioned(new QCheckBox(grid->parentWidget()), name);
    grid->addWidget(box, nextRow(grid), 0, 1, -1);
    return box;
}

void FormRows::name_(QWidget* control, const char* name)
{
    control->setObjectName(fromLatin1(name));
}

void FormRows::caption_(QWidget* control, const char* name)
{
    name_(control, name);
    setCaption(control, label(name));
}

void FormRows::hint_(QWidget* control)
{
    control->setToolTip(hint(toLatin1(control->objectName()).constData()));
}

void FormRows::row_(QGridLayout* grid, const char* labelName, QWidget* control, const char* name,
                    const char* unitName)
{
    int row = nextRow(grid);
    name_(control, name);
    QLabel* caption = label(labelName, grid->parentWidget());
    caption->setBuddy(control);
    grid->addWidget(caption, row, 0);
    grid->addWidget(control, row, 1);
    if (unitName)
        grid->addWidget(label(unitName, grid->parentWidget()), row, 2);
}
