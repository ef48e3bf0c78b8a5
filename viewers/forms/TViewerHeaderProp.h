#pragma once

#include "viewers/forms/TViewerProp.h"

// The frame of a kind with a header file besides its source: the header's field and Save As
// under the source's, its editor on a page after Setting. The header is read and written as
// the source is, and stored first.
class TViewerHeaderProp : public TViewerProp {
    Q_OBJECT
public:
    void copyIn() override;
    void setCodeContext() override;
    void pageChange(int index) override;
    void bt_saveHdrClick();
    void tf_hdrBeforeDialog();
    void tf_hdrAfterDialog();

    QLabel* Label2;
    FileEdit* tf_hdr;
    QToolButton* bt_saveHdr;
    QWidget* Header;
    TExtendEdit* HdrDef;

    static constexpr const char* kHeaderFilter = "Header Files (*.h);;All Files (*)";

protected:
    struct HeaderRules {
        // Save As writes a header that is not empty, modified or not.
        bool saveUnmodified;
        // The question about a modified header before closing, after "Save modified ".
        const char* question;
    };
    TViewerHeaderProp(QWidget* parent, const Kind& kind, const HeaderRules& rules);

    // The edited viewer's header path.
    virtual char* headerFile() = 0;

    bool storeFiles() override;
    void askAboutEdits() override;

private:
    HeaderRules rules_;
};
