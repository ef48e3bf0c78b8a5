#pragma once

#include "viewers/forms/TViewerProp.h"

class QListWidget;

// The frame of a kind with a header file and extra modules: the header's field and Save As under
// the source's, its editor on a page before the source's, and the "Modules" page after it, which
// works on the viewer's files at once.
class TViewerFilesProp : public TViewerProp {
    Q_OBJECT
public:
    void onActivate() override;
    void copyIn() override;
    void setCodeContext() override;
    void pageChange(int index) override;
    void bt_saveHdrClick();
    void tf_hdrAfterDialog();
    // A module chosen in the open dialog joins the files, its letter case kept.
    void bt_umbrAddClick();
    void bt_umbrDelClick();
    void bt_resetClick();
    void fillModules();

    QLabel* lb_hdr;
    FileEdit* tf_hdr;
    QToolButton* bt_saveHdr;
    QWidget* Header;
    TExtendEdit* HdrDef;
    QWidget* Modules;
    QListWidget* lb_flist;
    QToolButton* bt_umbrAdd;
    QToolButton* bt_umbrDel;
    QPushButton* bt_reset;

    static constexpr const char* kHeaderFilter = "Header Files (*.h);;All Files (*)";

protected:
    struct Files {
        const char* headerLabel;   // the name of the header field's label
        const char* moduleFilter;  // the filter of the modules' open dialog
    };
    TViewerFilesProp(QWidget* parent, const Kind& kind, const Files& files);

    // The edited viewer's header path.
    virtual char* headerFile() = 0;
    // The kind's default modules into the edited viewer's files.
    virtual void setDefaultModules() = 0;
    // A new page of the tabs at the index, named and titled by its key.
    QWidget* insertPage(int index, const char* name);
    // The header from its field, written when edited, then the source.
    bool storeFiles() override;
    // The header's question, then the source's.
    void askAboutEdits() override;

private:
    Files files_;
};
