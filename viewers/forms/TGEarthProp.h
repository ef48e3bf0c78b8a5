#pragma once

#include "viewers/forms/TViewerProp.h"

class VwrGEarth;

// The Google Earth viewer's dialog: the folder the local web server serves, the update rate and
// the KML styles; OK and Apply write initial.kml, the test button with the current scenario's
// features.
class TGEarthProp final : public TViewerProp {
    Q_OBJECT
public:
    explicit TGEarthProp(QWidget* parent = nullptr);

    void copyIn() override;
    void pageChange(int index) override;
    void bt_testClick();

    QLabel* lb_http;
    FileEdit* tf_http;
    QLineEdit* tf_upd;
    QPushButton* bt_test;
    QWidget* Styles;
    TExtendEdit* StyleDef;

protected:
    void storeOptions() override;

private:
    VwrGEarth* earth() const;
};
