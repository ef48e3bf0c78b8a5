#pragma once

// What drives the diagram and the map panes: the armed tool, the last press, the gesture under
// way, the key state and the current objects. One object for the whole run, so that addresses
// handed out (the current-tool word given to plug-ins) stay valid across database opens.
// The map tab flags are the shell's mapPageShown and spritePageShown.

#include <cstdint>

class BaseCode;
class BaseList;
class BaseObj;
class BatchList;
class EntRep;
class FeatureMgr;
class FPlanList;
class GraphRep;
class LogkRep;
class MeshRep;
class OrderRep;
class Networks;
class OrbitList;
class PatternRep;
class ReactRep;
class RuleRep;
class RoadRep;
class ScnRep;
class SpriteMgr;
class SqlDbRep;
class TableList;
class ViewerList;

// The key flags of the main window's key handlers (1 while held) and the last key's low byte, handed to map plug-ins.
struct KeyFlags {
    std::uint8_t shiftDown;
    std::uint8_t ctrlDown;
    std::uint8_t altDown;
    std::uint8_t lastKey;
};

// The mouse record handed to map plug-ins: button, position and the wheel's point, delta and
// pending flag.
struct MouseRecord {
    int button;
    float pos[2];
    float wheelPos[2];
    int wheelDelta;
    int wheelPending;
};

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

struct PanePointF {
    float x = 0.0f;
    float y = 0.0f;
};

struct PanePoint {
    int x = 0;
    int y = 0;
};

struct PaneRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};

// Puts the corners in order: x0 <= x1 and y0 <= y1.
void normalizeRect(PaneRect& rect);

class InteractionState {
public:
    // Pane codes, as the tool bars of the two panes use them.
    static constexpr int kMapPane = 11;
    static constexpr int kDiagramPane = 13;
    // Button codes of a press: 0 left, 1 right, 2 middle.
    static constexpr int kLeftButton = 0;
    static constexpr int kRightButton = 1;

    // The common start of a press in either pane, at pane pixel (x, y). The map pane counts y
    // from its bottom edge (height paneHeight); the diagram pane works in diagram points.
    void pressPrologue(int button, int pane, int x, int y, int paneHeight);
    // A press or drag after a window opened by the mouse holds no button: the flag and the
    // button state cleared.
    void dropSwallowedPress()
    {
        if (swallowPress) {
            mouseButton = 0;
            swallowPress = 0;
        }
    }
    // A move over the diagram pane at pane pixel (x, y).
    void diagramMove(int x, int y);

    // The diagram's scroll offset in whole pixels: origin and pending pan, truncated.
    int diagOffsetX() const;
    int diagOffsetY() const;

    // 0 no tool, 25 rubber band, 26 multi-selection, 49 zoom box, 62 move, 113 terrain area,
    // else as a rule the type id of the object the next left press places.
    int currentTool = 0;
    // The button of the last press plus one; negated by the release, 0 when none is down.
    int mouseButton = 0;
    int mousePane = 0;

    PanePointF mousePos;
    // Where the mouse last was in the diagram, in diagram points, whether a press or a move put it
    // there (mousePos holds pane pixels after a move).
    PanePointF diagramMousePos;
    PanePoint pressPoint;
    PanePointF dragAnchor;
    PanePoint lastDragPos;
    PanePointF mapPanStart;
    // The map pane's last move position (y up from the bottom edge); a move there again is ignored.
    PanePoint lastMapPos;
    // The press point's offset from an entity's vector handle end when the handle was grabbed.
    PanePointF handleGrabOffset;
    // Set by a right press on the features tab: the move mode then does not pan.
    std::uint8_t panBlocked = 0;

    PaneRect bandRect;
    PaneRect zoomRect;
    PaneRect areaRect;

    int dragStarted = 0;
    std::uint8_t skipDiagramPress = 0;
    std::uint8_t skipMapPress = 0;
    int swallowPress = 0;
    int toolIndicator = 0;
    int envTreeFocused = 0;
    int repTreeFocused = 0;
    int pickCount = 0;
    BaseObj* dropTarget = nullptr;
    // Set while the diagram pane handles a mouse move: a table's hit test then keeps its hit part.
    int mouseMoving = 0;
    // Set while the map pane drags objects: entity hit tests then keep their pick state.
    int mapDragging = 0;
    MapPick mapPick = {};
    // 1 when the last mouse move was in the map pane, 0 in the diagram pane.
    int lastMovedPane = 0;

    KeyFlags keyFlags = {};
    MouseRecord mouseRecord = {};

    // 0 none, 1 move, 2 zoom box, 3 string, 4 line of sight, 5 area of sight, 6 terrain area.
    int mapMouseMode = 0;

    // The current objects, in the order the pane handlers test them.
    LogkRep* currentLogic = nullptr;
    BaseObj* currentKnowledge = nullptr;
    BaseObj* currentModel = nullptr;
    GraphRep* currentGraph = nullptr;
    Networks* currentNetItem = nullptr;
    ViewerList* currentViewer = nullptr;
    BatchList* currentBatch = nullptr;
    FPlanList* currentFlightPlan = nullptr;
    OrbitList* currentOrbit = nullptr;
    PatternRep* currentPattern = nullptr;
    SqlDbRep* currentSqlDb = nullptr;
    EntRep* currentEntity = nullptr;
    ScnRep* currentScenario = nullptr;
    // The object picked by the last press or double click; the Properties command acts on it.
    BaseObj* currentAttachment = nullptr;
    // The logic, knowledge or model attachment picked in an entity diagram.
    BaseObj* currentBehaviour = nullptr;
    // The order the map completes with the next click.
    OrderRep* currentOrder = nullptr;
    // The reaction record the reaction dialog edits.
    ReactRep* currentReaction = nullptr;
    // The rule the rule dialog is to show: rules are no objects of the current attachment.
    RuleRep* currentRule = nullptr;
    BaseCode* currentCode = nullptr;
    // The feature manager of the features tab.
    FeatureMgr* currentFeature = nullptr;
    BaseObj* currentSprite = nullptr;
    // The HMI's sprite manager the sprite dialog serves.
    SpriteMgr* currentSpriteMgr = nullptr;
    MeshRep* currentMesh = nullptr;
    BaseObj* currentWind = nullptr;
    RoadRep* currentRoad = nullptr;
    BaseList* currentFormations = nullptr;
    TableList* currentTables = nullptr;
    // 0 while a diagram is shown, else the environment page (1001 and up) in the diagram pane.
    int diagramMode = 0;

    // The node kind of the last environment-tree selection; 0 after a press.
    int envNodeKind = 0;
    // The diagram's origin as the scroll bars set it, and the pan of a drag not yet applied.
    float diagOriginX = 0.0f;
    float diagOriginY = 0.0f;
    float pendingPanX = 0.0f;
    float pendingPanY = 0.0f;
    // Non-zero while a drag has left a pan for the release to apply.
    int pendingPanCount = 0;

    // Non-zero while the tree shows the repository.
    int repositoryMode = 0;
    // The current scenario when repository mode was entered; current again when it is left.
    ScnRep* savedScenario = nullptr;
    // Set by the Delete key around its erase: the whole scenario is then never erased.
    int keyboardErase = 0;
};

// The one interaction state of the run.
constinit inline InteractionState workspace;
