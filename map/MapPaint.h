#pragma once

// One frame of the main window's map pane: what the pane shows follows the map tab, the view
// mode and the current scenario; the scenario (or a plug-in) draws the world, then come the
// rubber bands and the map pick of the current tool and the status texts in an overlay.

class AppWindow;
class Draw;

// What the main window tells the frame.
struct MapFrame {
    int busy = 0;              // either busy flag: nothing is drawn
    int welcomeShown = 0;      // the map tab shows the welcome page
    int mapShowsScenario = 0;  // a scenario map tab is shown
    int mapShowsSprites = 0;   // the HMI sprite design is shown
    int working = 0;           // a long database operation runs
    float symbolSize = 1.0f;   // the symbol size factor
    float spriteZoom = 1.0f;   // the sprite design's zoom
    const char* statusLine = "";
    int paneWidth = 0;
    int paneHeight = 0;
};

void paintMapFrame(Draw& draw, const MapFrame& frame);

// The camera as the mode tab and the whole-map command reset it: in 3-D on the centre of the
// area's drawing area, in globe mode on the earth's centre; plan and editor views keep theirs.
void resetMapCamera(Draw& draw, const AppWindow& area);
