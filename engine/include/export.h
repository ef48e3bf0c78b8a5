#pragma once

// The export component: what every entity reports of itself to the workstation each cycle.

#include "qx_models.h"

// [!QX]  HELP
/** \brief Export component class
Reports the entity it runs for to the workstation at every cycle.
*/
// [!QX]  END

// [!VL]  FREQUENCY   1 Hz
// [!VL]  INHERIT
// [!VL]  INSTANCIATE true
// [!VL]  USES

class Export : public Qx_Component {
public:
    Export();
    explicit Export(int id);

    int tic() override;
    int react(int, MData*) override;
    void init(int, MData*) override;
    void setDefault() override;
    // Written by the generated sources.
    void setUserCode() override;
    void setUserData(UsrInterface*) override;
    void update(char* = 0) override;

    // The cycles run since the start.
    long cycles = 0;
};
