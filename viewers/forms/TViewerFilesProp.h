#pragma once

#include "viewers/forms/TViewerHeaderProp.h"

class ModulesPage;

// The frame of a kind with a header file and extra modules: the header's part, and the
// "Modules" page after the source's.
class TViewerFilesProp : public TViewerHeaderProp {
    Q_OBJECT
public:
    void copyIn() override;

    ModulesPage* Modules;

protected:
    struct Files {
        const char* headerLabel;   // the name of the header field's label
        const char* moduleFilter;  // the filter of the modules' open dialog
    };
    TViewerFilesProp(QWidget* parent, const Kind& kind, const Files& files);

    // The kind's default modules into the edited viewer's files.
    virtual void setDefaultModules() = 0;
};
