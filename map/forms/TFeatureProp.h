#pragma once

#include "plugins/forms/ManagerListForm.h"
#include "plugins/sdk/FeatureMgr.h"

class QComboBox;

// "Features": the features of the current feature manager in drawing order; creates one by
// name (choosing its shape for zones and search patterns), deletes, moves, opens, imports and
// exports them.
class TFeatureProp : public ManagerItemsForm<FeatureMgr, Feature, &FeatureMgr::features> {
    Q_OBJECT
public:
    explicit TFeatureProp(QWidget* parent = nullptr);

    // Shows the dialog modally on the current feature manager, the shape index kind chosen.
    void open(int shape);

    void gb_featureClick();
    void bt_propClick();
    void bt_delClick();

    int kind = 0;

    QListWidget* const lb_fea = list;
    QLineEdit* const tf_feaName = nameField;
    QComboBox* cb_type;

protected:
    // A press on the group's frame is gb_featureClick.
    bool eventFilter(QObject* watched, QEvent* event) override;

    FeatureMgr* manager() const override;

private:
    // Of the shape chosen in cb_type when it shows.
    const char* create(const char* name) override;
    int importFrom(const char* path) override;
    // The manager writes its selected feature when one is selected, else them all.
    int exportTo(const char* path) override;
    // The shapes of the manager's kind in cb_type, hidden without any.
    void showKinds() override;
};
