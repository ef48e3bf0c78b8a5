#pragma once

#include "viewers/forms/TViewerProp.h"

// The GL Studio viewer's dialog: the frame with the application's main source, its picker in
// the chooser's own folder.
class TGlStudioViewerProp final : public TViewerProp {
    Q_OBJECT
public:
    explicit TGlStudioViewerProp(QWidget* parent = nullptr);
};
