#pragma once

// The workspace's further current objects, beside those of MainHooks.h, ViewerList.h
// (currentViewers) and MeshMgr.h (currentMesh): the lists and layer objects the diagram and map
// panes show, fields of the interaction state; null when none.

#include "workspace/InteractionState.h"

inline Networks*& currentNetworks = workspace.currentNetItem;
inline BatchList*& currentBatches = workspace.currentBatch;
inline BaseList*& currentFormations = workspace.currentFormations;
inline FPlanList*& currentFlightPlans = workspace.currentFlightPlan;
inline OrbitList*& currentOrbits = workspace.currentOrbit;
inline TableList*& currentTables = workspace.currentTables;
inline BaseObj*& currentWind = workspace.currentWind;
inline RoadRep*& currentRoad = workspace.currentRoad;
class Root;
// The SOM entry chosen under a federation item in the tree; null when none.
inline Root* currentSomEntry = nullptr;
inline GraphRep*& currentGraph = workspace.currentGraph;
inline PatternRep*& currentPattern = workspace.currentPattern;
