#pragma once

#include "viewers/forms/TViewerProp.h"

// The frame of a kind with a header file besides its source: the header's field and Save As
// under the source's, its editor on a page before the source's. The header is read and written
// as the source is, and stored first.
class TViewerHeaderProp : public TViewerProp {
    Q_OBJECT
public:
    void onActivate() override;
    void copyIn() override;
    void setCodeContext() override;
    void pageChange(int index) override;
    void bt_saveHdrClick();
    void tf_hdrBeforeDialog();
    void tf_hdrAfterDialog();

    QLabel* lb_hdr;
    FileEdit* tf_hdr;
    QToolButton* bt_saveHdr;
    QWidget* Header;
    TExtendEdit* HdrDef;

    static constexpr const char* kHeaderFilter = "Header Files (*.h);;All Files (*)";

protected:
    struct HeaderRules {
        const char* label;  // the name of the header field's label
        // Save As writes a header that is not empty, modified or not.
        bool saveUnmodified;
        // The question about a modified header before closing, after "Save modified ".
        const char* question;
        // The header's picker works as the source's: it starts in the kind's folder and refuses
        // a path too long at once. Else it starts where the chooser does, and such a path stays
        // in the field for OK to refuse.
        bool pickAsSource;
    };
    TViewerHeaderProp(QWidget* parent, const Kind& kind, const HeaderRules& rules);

    // The edited viewer's header path.
    virtual char* headerFile() = 0;

    bool storeFiles() override;
    void askAboutEdits() override;

private:
    HeaderRules rules_;
};
