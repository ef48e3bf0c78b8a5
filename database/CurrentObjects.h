#pragma once

// The workspace's further current objects, beside those of MainHooks.h, ViewerList.h
// (currentViewers) and MeshMgr.h (currentMesh): the lists and layer objects the diagram and map
// panes show; null when none.

class BaseList;
class BaseObj;
class BatchList;
class Networks;
class OrbitList;
class RoadRep;
class TableList;

inline Networks* currentNetworks = nullptr;
inline BatchList* currentBatches = nullptr;
inline BaseList* currentFormations = nullptr;
inline BaseList* currentFlightPlans = nullptr;
inline OrbitList* currentOrbits = nullptr;
inline TableList* currentTables = nullptr;
inline BaseObj* currentWind = nullptr;
inline RoadRep* currentRoad = nullptr;
