#pragma once

#include "viewers/forms/TViewerProp.h"

// The Console viewer's dialog: the frame as it stands.
class TConsoleProp final : public TViewerProp {
    Q_OBJECT
public:
    explicit TConsoleProp(QWidget* parent = nullptr);
};
