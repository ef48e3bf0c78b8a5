#pragma once

#include "viewers/forms/TViewerProp.h"

class VwrOstravel;
class VwrQt;

// The Qt viewer's dialog: the project's build folder, which proposes the executable's name,
// and the OpenGL flag; no source of its own.
class TQtProp final : public TViewerProp {
    Q_OBJECT
public:
    explicit TQtProp(QWidget* parent = nullptr);

    void copyIn() override;
    void tf_buildAfterDialog();

    FileEdit* tf_build;
    QLineEdit* tf_exe;
    QCheckBox* cb_opengl;

protected:
    bool storeFiles() override;
    void storeOptions() override;

private:
    VwrQt* qt() const;
};

// The Ostravel viewer's dialog: the Qt project file in place of the source, the build folder
// and the HMI flag.
class TOstravelProp final : public TViewerProp {
    Q_OBJECT
public:
    explicit TOstravelProp(QWidget* parent = nullptr);

    void copyIn() override;
    // The picker in the viewer folder's Gui folder.
    void tf_srcBeforeDialog() override;
    // A chosen project that does not exist is refused and the project emptied.
    void tf_srcAfterDialog() override;
    void tf_buildBeforeDialog();

    FileEdit* tf_build;
    QCheckBox* cb_incHmi;
    QPushButton* Button1;

protected:
    void storeOptions() override;

private:
    VwrOstravel* ostravel() const;
};
