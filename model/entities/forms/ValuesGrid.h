#pragma once

#include <QTableWidget>

#include <functional>
#include <string>
#include <vector>

#include "model/entities/ValueRows.h"

class BaseBhv;
class EntRep;
class QComboBox;
class QLineEdit;
class QToolButton;
class UsrInterface;

// The grid of parameter values, "Property" and "Value", one row per item of the class shown:
// a plain cell, a pick list, or a read-only cell with an ellipsis button for colours and nested
// sets. Edits are checked and mark their item as changed while the window is armed; the
// information line shows hints and "Incorrect Value!!".
class ValuesGrid : public QTableWidget {
    Q_OBJECT
public:
    static constexpr const char* kIncorrect = "Incorrect Value!!";

    // infos: the information line; null for a grid without one.
    ValuesGrid(QLineEdit* infos, QWidget* parent);

    // Whether edits count: the window is shown and filled.
    std::function<bool()> armed;
    // Enter in the grid: the window stores and checks.
    std::function<void()> enterPressed;
    // The ellipsis of a nested item: the window edits the nested set modally.
    std::function<void(CIntfcItem&)> editNested;

    // The class names of the sets from the last set to the first, the first selected; enabled
    // for two or more. The combo's change signal is not sent.
    static void fillClasses(QComboBox* combo, const UsrInterface* sets);

    // Rebuilds the rows; no class: no rows; a class without items: one row "=" and the grid
    // disabled.
    ValueRows::Filled fill(UsrInterface* sets, const char* className, BaseBhv* behaviour);
    // The same for sets the entity holds directly.
    ValueRows::Filled fill(UsrInterface* sets, const char* className, EntRep* entity);
    // A read-only grid shows the values without editors.
    void setReadOnly(bool readOnly);
    // The value cells into the items.
    void store();
    void clearRows();

    const ValueRows& rows() const { return rows_; }
    std::string valueText(int row) const;
    void setValueText(int row, const QString& text);
    // The ellipsis button of a row's cell; null for a row without one.
    QToolButton* ellipsisOf(int row) const;
    // The ellipsis of the row: the colour dialog or the nested window.
    void onEdit(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    friend class ValuesDelegate;
    void stringsChange(QTableWidgetItem* cell);
    void selectCell(int row);
    ValueRows::Filled showRows(ValueRows::Filled filled);
    void pickListOpened(int row) { rows_.pickListOpened(row); }
    void editColour(int row, CIntfcItem& item);

    QLineEdit* infos_;
    ValueRows rows_;
    bool filled_ = false;
    bool readOnly_ = false;
};
