#pragma once

#include "viewers/forms/TViewerHeaderProp.h"

// The VegaPrime viewer's dialog: source, header and the LynX Prime configuration file, which
// the LynX Prime tool opens.
class TVegaPrimeProp final : public TViewerHeaderProp {
    Q_OBJECT
public:
    explicit TVegaPrimeProp(QWidget* parent = nullptr);

    void copyIn() override;
    void tf_acfBeforeDialog();
    void tf_acfAfterDialog();
    // lynxprime started on the field's path as it stands, '\\' made '/'; a failed start logged.
    void bt_callLynxClick();

    QLabel* Label3;
    FileEdit* tf_acf;
    QToolButton* bt_callLynx;

    static constexpr const char* kAcfFilter = "LynX Files (*.acf);;All Files (*)";

protected:
    char* headerFile() override;
    void storeOptions() override;
};
