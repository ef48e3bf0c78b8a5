#pragma once

// The dynamics the generated entities use, and the component that moves an entity along its
// heading at its speed.

#include "qx_models.h"
#include "qx_scenarios.h"

// [!QX]  HELP
/** \brief BasicDyn component class
Moves the entity it runs for along its heading at its speed.
*/
// [!QX]  END

// [!VL]  FREQUENCY   10 Hz
// [!VL]  INHERIT
// [!VL]  INSTANCIATE true
// [!VL]  USES

class BasicDyn : public Qx_Component {
public:
    BasicDyn();
    explicit BasicDyn(int id);

    int tic() override;
    int react(int, MData*) override;
    void init(int, MData*) override;
    void setDefault() override;
    // Written by the generated sources.
    void setUserCode() override;
    void setUserData(UsrInterface*) override;
    void update(char* = 0) override;

    // The seconds one cycle moves the entity.
    double step = 0.1;
};
