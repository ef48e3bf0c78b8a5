#pragma once

#include "model/scenario/StkExchange.h"
#include "model/scenario/forms/StkDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// The import of an STK scenario's platforms into the current scenario: the bindings of the STK
// categories to catalog entries, kept for the run, the models attached for sensors, emitters and
// receivers, the check of what the STK scenario holds and the import itself.
class TImpStkScn : public StkDialog {
    Q_OBJECT
public:
    static constexpr int kHelpId = 1479;

    explicit TImpStkScn(QWidget* parent = nullptr);

    int32_t result() const override { return importer.result; }
    std::string message() const override { return importer.message; }

    void FormActivate();
    void vl_iValuesMouseLeave();
    // Each model field and its label enabled with its box.
    void cb_iSensorsClick();
    void bt_iCheckClick();
    void bt_importClick();
    void bt_resetClick() override;
    void bt_closeClick() override;

    QLineEdit* tf_iScenario;
    QLineEdit* tf_iEntities;
    QLineEdit* tf_iRoutes;
    QLineEdit* tf_iSensors;
    QLineEdit* tf_iEmitters;
    QLineEdit* tf_iReceivers;
    QCheckBox* cb_iEntities;
    QCheckBox* cb_iRoutes;
    QCheckBox* cb_iSensors;
    QCheckBox* cb_iEmitters;
    QCheckBox* cb_iReceivers;
    QTableWidget* vl_iValues;
    QLineEdit* tf_sensorModel;
    QLineEdit* tf_emitterModel;
    QLineEdit* tf_receiverModel;
    QPushButton* bt_iCheck;
    QPushButton* bt_import;
    StkImport importer;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The three model names into the importer.
    void takeModels();
};

// Makes the owner's one TImpStkScn the start-up form of its class.
void addImpStkScnDialog(QWidget* owner);
