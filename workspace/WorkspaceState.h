#pragma once

// The workspace values that model code reads. Those of the interaction state keep their
// names here as references to its fields.

#include "workspace/InteractionState.h"

// The diagram shown: 1030 Global classes, 1031 Scenario classes, 1032 Entity and Player classes.
inline int& diagramMode = workspace.diagramMode;

// The diagram pane's background colour: 0xC0DCC0 in repository mode, else 0xEEEEEE.
inline int diagramBackground = 0xEEEEEE;

inline int& mouseMoving = workspace.mouseMoving;

// The SQL schema shown in the diagram pane; null when none is.
inline SqlDbRep*& currentSqlDb = workspace.currentSqlDb;

inline int& mapDragging = workspace.mapDragging;

// Non-zero while the repository tree is shown instead of the environment.
inline int& repositoryMode = workspace.repositoryMode;

// The SQL branch of the environment tree must be rebuilt: set by the table and column dialogs
// after an edit, cleared by the tree rebuild.
inline int sqlBranchDirty = 0;

// The diagram's zoom; centring the diagram sets it back to 1.0.
inline float diagramZoom = 1.0f;

// The diagram pane's size in pixels, which the logic's grid covers. Placeholder until the
// diagram pane is built: it will set them as it is resized.
inline int diagPaneWidth = 800;
inline int diagPaneHeight = 600;

// The map view's names of interaction values.
inline int& currentTool = workspace.currentTool;
inline int& mousePane = workspace.mousePane;
inline PaneRect& bandRect = workspace.bandRect;
inline PaneRect& zoomRect = workspace.zoomRect;
inline PaneRect& areaRect = workspace.areaRect;
inline KeyFlags& keyFlags = workspace.keyFlags;
inline MouseRecord& mouseRecord = workspace.mouseRecord;
inline MapPick& mapPick = workspace.mapPick;
inline int& lastMovedPane = workspace.lastMovedPane;

// The logic and the knowledge branches of the environment tree must be rebuilt: set by the
// behaviour dialogs after a store, cleared by the tree rebuild.
inline int logicTreeDirty = 0;
inline int knowledgeTreeDirty = 0;

// The models branch of the environment tree must be rebuilt: set by the data model and
// component dialogs after a store, cleared by the tree rebuild.
inline int modelsNodeDirty = 0;
