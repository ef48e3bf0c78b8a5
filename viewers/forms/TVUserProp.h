#pragma once

#include "viewers/forms/TViewerHeaderProp.h"

// The User viewer's dialog: the user's own source and header, the pickers in the runtime folder.
class TVUserProp final : public TViewerHeaderProp {
    Q_OBJECT
public:
    explicit TVUserProp(QWidget* parent = nullptr);

protected:
    char* headerFile() override;
};
