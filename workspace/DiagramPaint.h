#pragma once

// The drawing of the diagram pane: the page of the tree node shown, the repository view, or
// the diagram of the current object with its title, then the placement outline and the band.

class Canvas;

// What the pane shows around the drawing.
struct DiagramPane {
    int width = 0;
    int height = 0;
    // The diagram tab's caption.
    const char* tab = "";
    bool objectModelTab = false;
    // The simulation runs or is paused and the map panel is hidden: the status line shows.
    bool runStatusShown = false;
    const char* runStatus = "";
};

inline constexpr const char* kScenarioLogTab = "Scenario Log";
inline constexpr const char* kDescriptionTab = "Description";
inline constexpr int kRepositoryBackground = 0xC0DCC0;
inline constexpr int kDiagramBackground = 0xEEEEEE;
inline constexpr int kNoPageBackground = 0xDDDDDD;

// Draws the pane from the interaction state; sets diagramBackground.
void paintDiagram(Canvas& canvas, const DiagramPane& pane);
