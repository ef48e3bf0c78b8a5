#pragma once

#include <QDialog>

#include "core/forms/FormRows.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class QGridLayout;
class QPushButton;
class QTabWidget;
class QTableWidget;

// What the two STK exchange dialogs share: their one page, the Close, Reset and Help buttons,
// the bindings grid of pick lists, and the result code and message that the menu reads after
// the dialog closed.
class StkDialog : public QDialog {
    Q_OBJECT
public:
    StkDialog(QWidget* parent, const char* section, const char* pageName, int helpId);

    virtual int32_t result() const = 0;
    virtual std::string message() const = 0;

    void bt_helpClick();
    virtual void bt_resetClick() = 0;
    virtual void bt_closeClick() = 0;

    QTabWidget* PageCtrl;
    QWidget* page;
    QPushButton* bt_close;
    QPushButton* bt_reset;
    QPushButton* bt_help;

protected:
    // A captioned button of the page that runs the handler.
    QPushButton* button(FormRows& rows, const char* name, void (StkDialog::*handler)());
    // One row "key=value" per pair, each value picked among the choices (the first: none).
    static void fillGrid(QTableWidget& grid, const std::vector<std::pair<std::string, std::string>>& rows,
                         const std::vector<std::string>& choices);
    // The picked value of each row.
    static std::vector<std::string> gridValues(const QTableWidget& grid);
    // Hides the page with the warning "Missing" when the entity class is not defined.
    bool classDefined(const char* className);

    FormRows rows_;
    QGridLayout* grid_;

private:
    int helpId_;
};
