#pragma once

#include "model/entities/forms/TDataModelProp.h"

class CompRep;
class RateControls;

// The properties of a component: the data model's, with its cycle rate, when the runtime code
// of its parent runs, and its runtime code on its own page.
class TComponentProp : public TDataModelProp {
    Q_OBJECT
public:
    explicit TComponentProp(QWidget* parent = nullptr);

    static int rememberedPage;

    QLabel* lb_parentR = nullptr;
    QComboBox* cb_parentR = nullptr;
    RateControls* rate = nullptr;
    TExtendEdit* RunCode = nullptr;

protected:
    bool offered(const BaseObj& candidate) const override;
    bool inheritable(const BaseObj& candidate) const override;
    void fillOwn(bool local) override;
    void storeOwn() override;
    void checkDefaults() override;
    bool refreshesOnApply() const override { return false; }
    std::vector<int> localPages() const override { return {3, 5, 6, 7}; }
    TExtendEdit* addOwnPage(FormRows& rows) override;
    void inheritanceChanged(bool inherits) override;
    QWidget* ownGroup(FormRows& rows, QWidget* page) override;

private:
    CompRep* component() const;
};
