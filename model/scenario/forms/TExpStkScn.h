#pragma once

#include "model/scenario/StkExchange.h"
#include "model/scenario/forms/StkDialog.h"

class QCheckBox;
class QLineEdit;

// The export of the current scenario's entities of the class "StkExport" to an STK scenario:
// the bindings of the entity classes to STK categories, kept for the run, the check of what
// would cross and the export itself.
class TExpStkScn : public StkDialog {
    Q_OBJECT
public:
    static constexpr int kHelpId = 1532;

    explicit TExpStkScn(QWidget* parent = nullptr);

    int32_t result() const override { return exporter.result; }
    std::string message() const override { return exporter.message; }

    // Fills the bindings grid, building the bindings on the first call.
    void FormActivate();
    // The grid's picks back into the bindings.
    void vl_xValuesMouseLeave();
    void bt_xCheckClick();
    void bt_exportClick();
    void bt_resetClick() override;
    void bt_closeClick() override;

    QLineEdit* tf_xScenario;
    QLineEdit* tf_xEntities;
    QLineEdit* tf_xRoutes;
    QCheckBox* cb_xEntities;
    QCheckBox* cb_xRoutes;
    QPushButton* bt_xCheck;
    QPushButton* bt_export;
    QTableWidget* vl_xValues;
    StkExport exporter;

protected:
    void showEvent(QShowEvent* event) override;
};

// Makes the owner's one TExpStkScn the start-up form of its class.
void addExpStkScnDialog(QWidget* owner);
