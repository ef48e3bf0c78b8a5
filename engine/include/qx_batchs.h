#pragma once

// The runtime classes of batch runs. The generated sources define the batch table, its lookup
// getBatchTbl and the factory createBatch, which makes the "<name>_BatDef" class of a batch.

#include "qx_scenarios.h"

typedef ListTbl BatchTbl;

inline constexpr int TT_Batch = 81;

// A batch run: a scenario run several times in a row, each iteration from a fresh start of it.
// init runs with INIT before the runs, with RESET at the start of each, and with CLEAN once the
// batch is deleted after them. tic runs at the start of each iteration: AGAIN runs it, DONE
// ends the batch, QUIT every batch. cond runs every second of the iteration: AGAIN goes on,
// DONE ends the iteration, QUIT every batch.
class Qx_Batch : public Qx_Base {
public:
    explicit Qx_Batch(int id) : Qx_Base(TT_Batch, id) {}

    virtual void setScenario(Qx_Scenario* scn) { scenario = scn; }
    virtual int cond() { return AGAIN; }
    // The current iteration, from 1 to nbIter().
    int cIter() const { return iteration; }
    int nbIter() const { return runs; }

    int iteration = 0;
    int runs = 0;
    // Reset at the start of each iteration.
    Qx_Chrono chrono;
};

BatchTbl* getBatchTbl();
Qx_Batch* createBatch(int id);
