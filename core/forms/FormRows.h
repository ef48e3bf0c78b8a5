#pragma once

// Builds a form's controls. Every control gets its name as objectName; a captioned one also
// gets its caption, and a hinted one its pop-up hint, from the form's section of the interface
// texts (the form's name without its T), keyed by its name. A text the table lacks shows the
// key. Texts of edit fields and the items of combo boxes are never keyed.

#include <QString>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QTabWidget;
class QWidget;

class FormRows {
public:
    // Names the form after its section and keys its window title.
    FormRows(QWidget* form, const char* section);

    // The table's Label and Hint texts of a key in this form's section.
    QString label(const char* key) const;
    QString hint(const char* key) const;

    template <class W>
    W* named(W* control, const char* name)
    {
        name_(control, name);
        return control;
    }

    // Named, with the caption (label, button, check box, group box) from the table.
    template <class W>
    W* captioned(W* control, const char* name)
    {
        caption_(control, name);
        return control;
    }

    QLabel* label(const char* name, QWidget* parent);
    QGroupBox* group(const char* name, QWidget* parent);
    // A page of the tabs, with its keyed tab title.
    QWidget* page(QTabWidget* tabs, const char* name);

    // Sets the control's pop-up hint from its Hint key.
    template <class W>
    W* hinted(W* control)
    {
        hint_(control);
        return control;
    }

    // A new row at the bottom of the grid: the captioned label, the control named name, and
    // an optional captioned unit label after it.
    template <class W>
    W* row(QGridLayout* grid, const char* labelName, W* control, const char* name, const char* unitName = nullptr)
    {
        row_(grid, labelName, control, name, unitName);
        return control;
    }

    // A new row at the bottom of the grid, all its width: a captioned check box.
    QCheckBox* check(QGridLayout* grid, const char* name);

private:
    void name_(QWidget* control, const char* name);
    void caption_(QWidget* control, const char* name);
    void hint_(QWidget* control);
    void row_(QGridLayout* grid, const char* labelName, QWidget* control, const char* name, const char* unitName);

    QWidget* form_;
    const char* section_;
};

// The caption of a label, button or group box.
void setCaption(QWidget* control, const QString& text);

// The caption of the label a row gave the control; its objectName when it has none.
QString rowCaption(const QWidget* control);
