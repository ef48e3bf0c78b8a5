#pragma once

// The workspace state that model code reads. Placeholder until the workspace is built: it holds
// the values, the diagram pane will set them.

// The diagram shown: 1030 Global classes, 1031 Scenario classes, 1032 Entity and Player classes.
inline int diagramMode = 0;

// The diagram pane's background colour: 0xC0DCC0 in repository mode, else 0xEEEEEE.
inline int diagramBackground = 0xEEEEEE;

// Set while the diagram pane handles a mouse move: a table's hit test then keeps its hit part.
inline int mouseMoving = 0;

class SqlDbRep;
// The SQL schema shown in the diagram pane; null when none is.
inline SqlDbRep* currentSqlDb = nullptr;

// Set while the map pane drags objects: entity hit tests then keep their pick state.
inline int mapDragging = 0;

// Non-zero while the repository tree is shown instead of the environment.
inline int repositoryMode = 0;

// The SQL branch of the environment tree must be rebuilt: set by the table and column dialogs
// after an edit, cleared by the tree rebuild.
inline int sqlBranchDirty = 0;

// The diagram's zoom; centring the diagram sets it back to 1.0.
inline float diagramZoom = 1.0f;

// The diagram pane's size in pixels, which the logic's grid covers. Placeholder until the
// diagram pane is built: it will set them as it is resized.
inline int diagPaneWidth = 800;
inline int diagPaneHeight = 600;

// The logic and the knowledge branches of the environment tree must be rebuilt: set by the
// behaviour dialogs after a store, cleared by the tree rebuild.
inline int logicTreeDirty = 0;
inline int knowledgeTreeDirty = 0;
