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

// ---- Map view: the interaction values that the map paint path and the drawing object's plug-in
// context read. Placeholders until the workspace's interaction-state object replaces them;
// nothing sets the map pick or lastMovedPane yet.

// The armed tool: 25 selection band, 49 map zoom box, 113 terrain-area box, ...
inline int currentTool = 0;
// The pane of the last press: 13 diagram, 11 map.
inline int mousePane = 0;
// The rubber bands {x0, y0, x1, y1} of tools 25, 49 and 113.
inline int bandRect[4] = {};
inline int zoomRect[4] = {};
inline int areaRect[4] = {};

// The key flags of the main window's key handlers (1 while held) and the last key's low byte.
struct KeyFlags {
    unsigned char shiftDown;
    unsigned char ctrlDown;
    unsigned char altDown;
    unsigned char lastKey;
};
inline KeyFlags keyFlags = {};

// The mouse record handed to map plug-ins: button, position and the wheel's point, delta and
// pending flag.
struct MouseRecord {
    int button;
    float pos[2];
    int wheelPos[2];
    int wheelDelta;
    int wheelPending;
};
inline MouseRecord mouseRecord = {};

// A dialog's request to pick a shape on the map: state (2 or more while under way), requester
// code and dialog, shape kind (0 line, 1 rectangle, 2 circle, 4 point) and the shape (a circle
// keeps its radius in x1).
struct MapPick {
    int state;
    int requester;
    void* dialog;
    int shape;
    float x0, y0, x1, y1;
};
inline MapPick mapPick = {};

// 1 when the last mouse move was in the map pane, 0 in the diagram pane.
inline int lastMovedPane = 0;
