#pragma once

#include "editors/behaviour/forms/BehaviourDialog.h"

class DModRep;
class QLineEdit;

// The frame of the M-file and Simulink component dialogs: Apply writes back and loads again;
// OK writes back and closes only when the component is free of errors, whose text shows under
// the kind's title.
class MatlabDialog : public BehaviourDialog {
    Q_OBJECT
public:
    void btn_OKClick() override;
    void btn_ApplyClick() override;

protected:
    MatlabDialog(const char* section, int helpId, int& rememberedPage, const char* errorTitle, QWidget* parent);

    DModRep* item() const;
    bool alive() const override;
    void store() override { writeBack(); }
    void markTree() override;
    // Writes the controls back; false, the error shown, when the component has one.
    virtual bool writeBack() = 0;
    // After a write-back free of errors, before the dialog closes.
    virtual void closing() {}
    // The component takes the name of the edit when it differs, and the scenarios follow.
    void storeName(const QLineEdit* name);
    // The component's error text shown under the kind's title; false when there was one.
    bool freeOfErrors();
    // The description from its editor.
    void storeDescription(const TExtendEdit* help);

private:
    // Bound, writable, and every text Latin-1.
    bool writable();

    const char* errorTitle_;
};
