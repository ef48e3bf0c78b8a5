/*
 * Writes the C++ source of the simulation's HMI window as text, piece by piece. Database::genHmi
 * chooses the pieces by pass: the sprite struct, the window callbacks with the start and close
 * methods, the display and event functions, or empty bodies for all of these functions. It reads
 * the ostravel setting once and hands it down, and the writers leave out GLUT window code when it
 * is set. A block opened in one piece of text may be closed in a later one, so both pieces have to
 * stand under the same condition. The struct members and the lines that fill them take their words
 * from one helper, which keeps them equal across passes.
 */
#include "codegen/HmiGen.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

#include "codegen/GenShapes.h"
#include "core/CodeText.h"
#include "core/Str.h"
#include "database/Database.h"
#include "plugins/HmiSprites.h"
#include "plugins/sdk/SpriteMgr.h"

// The HMI runtime window of the generated simulation: its GLUT callbacks, the Qx_Hmi methods
// and the panels' event code. The window calls take their freeglut form: the GLUT window is the
// rendering context, made when the HMI starts and only with a display.

namespace {

// Nothing is put between the strings, so each one has to carry its own line end.
void genLines(FILE* out, std::initializer_list<const char*> lines)
{
    for (const char* line : lines)
        genText(out, line);
}

// A sprite's name as the C++ words of the generated code: the AllSprites member and the stem of
// its "<stem>_Spt" class; clashes are reported before generation (generatedNameClash).
struct SpriteWords {
    std::string member;
    std::string stem;
    std::string literal;
};

// The results are copied into strings, so a caller can keep all three words and use them together
// in one line.
SpriteWords spriteWords(const Sprite& sprite)
{
    return {identName(sprite.name), strToIdentStem(sprite.name), cLiteral(sprite.name)};
}

// The struct has one typed pointer for each sprite of each manager. writeSpriteLookups walks the
// same lists and assigns the same members, so a sprite skipped in one has to be skipped in the
// other.
void writeAllSprites(FILE* out, const HmiSprites& hmi)
{
    genText(out, kClassBanner);
    genText(out, "typedef struct {\n");
    for (SpriteMgr* manager : hmi.managers)
        for (Sprite* sprite : manager->sprites) {
            const SpriteWords words = spriteWords(*sprite);
            const std::string type = commentText(sprite->className(sprite->id));
            genf(out, "   %s_Spt* %s; // %s* inst (%d)\n", words.stem.c_str(), words.member.c_str(), type.c_str(),
                 sprite->id);
        }
    genText(out, "} AllSprites;\n\n");
}

// Writes assignments to a variable s, which has to be in scope where they land. With member lamp,
// stem Lamp and literal "My lamp" the line is s.lamp = (Lamp_Spt*) qx_rtc->sprites->find("My
// lamp"). The search uses the sprite's name, not its member word, and the cast is not checked at
// run time.
void writeSpriteLookups(FILE* out, const HmiSprites& hmi)
{
    for (SpriteMgr* manager : hmi.managers) {
        genf(out, "// manager: %s\n", commentText(manager->name));
        for (Sprite* sprite : manager->sprites) {
            const SpriteWords words = spriteWords(*sprite);
            genf(out, "  s.%s = (%s_Spt*) qx_rtc->sprites->find(\"%s\");\n", words.member.c_str(), words.stem.c_str(),
                 words.literal.c_str());
        }
    }
}

// The text changes x and y in place, so it belongs in a body with parameters of these names and
// before the call that passes them on.
void writeBorderless(FILE* out, const HmiRep& hmi)
{
    if (hmi.borderless)
        genLines(out, {"  x -= qx_rtc->hmi->dx; \n", "  y -= qx_rtc->hmi->dy; \n"});
}

void writeModifiers(FILE* out, bool ostravel, bool padded)
{
    // The key states come from glutGetModifiers(), so nothing is written for ostravel.
    if (ostravel)
        return;
    // Both branches write the same three statements and differ only in blanks and the empty line
    // at the end.
    if (padded)
        genLines(out, {"  qx_rtc->hmi->keybd.alt  = (glutGetModifiers() == GLUT_ACTIVE_ALT);   \n",
                       "  qx_rtc->hmi->keybd.shft = (glutGetModifiers() == GLUT_ACTIVE_SHIFT); \n",
                       "  qx_rtc->hmi->keybd.ctrl = (glutGetModifiers() == GLUT_ACTIVE_CTRL);  \n"});
    else
        genLines(out, {"  qx_rtc->hmi->keybd.alt  = (glutGetModifiers() == GLUT_ACTIVE_ALT); \n",
                       "  qx_rtc->hmi->keybd.shft = (glutGetModifiers() == GLUT_ACTIVE_SHIFT); \n",
                       "  qx_rtc->hmi->keybd.ctrl = (glutGetModifiers() == GLUT_ACTIVE_CTRL); \n\n"});
}

void writeDisplay(FILE* out, HmiRep& hmi, bool ostravel)
{
    genText(out, kHmiBanner);
    genText(out, "void hmi_display() \n{ \n");
    // The same flag opens the time test here and closes its brace at the end of the function.
    // Splitting the two conditions would leave the generated braces unbalanced.
    const bool throttle = hmi.cycleAt && !ostravel;
    if (throttle) {
        // The generated function sums real time scaled by the time multiplier. With a period of
        // 0.1 and a multiplier of 2, it draws once more than 0.05 of real time has passed. The
        // count is raised before the test, so the 31st call since the last drawing draws in any
        // case, even when the multiplier is 0. fabs lets a negative sum count as well.
        genLines(out, {"  static int   count = 0; \n", "  static float ctime = 0; \n", "  static float lcall = 0; \n\n",
                       "  ctime += (qx_rtc->getCurrentRealTime()-lcall)*qx_rtc->getTimeMultiplier(); \n",
                       "  lcall = qx_rtc->getCurrentRealTime(); \n", "  count++; \n"});
        genf(out, "  if (fabs(ctime) > %s || count > 30) { // minimum is 1Hz\n", fixed6(hmi.drawPeriod));
    }
    genLines(out, {"     // +++++++++ start \n", "     // User code, see HMI Properties::Runtime::WinPanel: \n"});
    // The panel selection code runs before the buffers are cleared and, when throttled, only on
    // calls that really draw.
    genText(out, hmi.winSelector.text);
    // glPopMatrix works on the stack of the current matrix mode. The mode is therefore set again
    // after the drawing, which may have left another one selected.
    genLines(out, {"     // +++++++++ end \n", "     glMatrixMode(GL_MODELVIEW); \n", "     glLoadIdentity(); \n",
                   "     glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); \n",
                   "     glDisable(GL_DEPTH_TEST); \n", "     glPushMatrix(); // modelview stack\n", "     if (hmi_draw) { \n",
                   "        qx_rtc->hmi->draw(); \n", "        hmi_draw->clearHeaps(); \n", "     } \n",
                   "     glMatrixMode(GL_MODELVIEW); \n", "     glPopMatrix(); // modelview stack\n"});
    // When throttled, these lines stand inside the time test, so a skipped call neither swaps
    // buffers nor asks for the next redraw. The idle callback hmi_animate keeps asking for it.
    if (!ostravel)
        genLines(out, {"     glutSwapBuffers(); \n", "     glutPostRedisplay(); \n"});
    if (throttle)
        genLines(out, {"     ctime = 0; \n", "  \t count = 0; \n", "  } \n"});
    genText(out, "} \n\n");

    genText(out, kHmiBanner);
    genText(out, "void hud_display() \n{ \n");
    genText(out, hmi.hudSelector.text);
    genText(out, "} \n\n");
}

// Writes a switch over panel ids with a switch over window ids in each case. The ids become case
// labels, so they have to be unique among the panels, and among the windows of a panel, for the
// result to compile.
void writeOnEvent(FILE* out, HmiRep& hmi)
{
    genText(out, kHmiBanner);
    genText(out, "void Qx_Hmi::onEvent(int panel, int window, int phase) \n{\n   switch (panel) {\n");
    for (const auto& panel : hmi.panels) {
        genf(out, "\t  case %d: { // %s\n", panel->id, commentText(panel->name));
        genText(out, "\t     switch (window) {\n");
        for (const auto& window : panel->windows) {
            // The name is kept as a string because it is used again after the callback text has
            // been expanded.
            const std::string name = commentText(window->name);
            genf(out, "\t\t    case %d: { // %s\n", window->id, name.c_str());
            // The user code stands in the braces of its own case, so it can declare local
            // variables without clashing with other windows. It can also read panel, window and
            // phase.
            genText(out, expandHmiShortcuts(window->callback.text));
            genf(out, "\t\t    } break; // %s\n", name.c_str());
        }
        // The panel's own callback is the inner default, so it runs for -1 and for every window id
        // without a case. It does not run in addition to a window's callback.
        genText(out, "\t\t    default: { // -1 or no window\n");
        genText(out, expandHmiShortcuts(panel->callback.text));
        genText(out, "\t\t    } break; // default\n\t     } // switch window\n");
        genf(out, "\t  } break; // %s\n", commentText(panel->name));
    }
    genText(out, "   } // switch panel\n}\n\n");
}

void writeWindowCallbacks(FILE* out, HmiRep& hmi, bool ostravel)
{
    // hmi_animate only asks for redraws, but initiate() registers hmi_display, whose body is
    // written in pass 3. The declaration lets this pass's text name it.
    genText(out, "extern void hmi_display(); // generated in _code.cpp\n\n");
    genText(out, kHmiBanner);
    // The position is checked on every fifth call: a check sets count to 5, the same call lowers
    // it to 4, and it reaches 0 at the end of the fourth call after that. So calls 1, 6 and 11
    // check, while every call asks for a redraw.
    genLines(out, {"void hmi_animate() \n", "{ \n", "   static int count = 0; \n", "   glutPostRedisplay();\n\n",
                   "   if (!count) {  // check if the window has been moved \n", "      Qx_Hmi* hmi = qx_rtc->hmi;\n",
                   " \t  // get the actual position \n", "      int x = glutGet(GLUT_WINDOW_X);\n",
                   "      int y = glutGet(GLUT_WINDOW_Y);\n", "      // compare with the stored one \n",
                   "      if (x != hmi->init_x || \n", " \t      y != hmi->init_y)\n", "      {  // update \n",
                   " \t    hmi->init_x = x; \n", " \t    hmi->init_y = y;\n", " \t\t// call the sprite manager callback \n",
                   " \t    qx_rtc->sprites->windowMoved(x, y);\n", "      } \n", "      count = 5; \n", "   }  \n",
                   "   count--; \n", "} \n\n"});
    genText(out, kHmiBanner);
    // Taking the idle function away while the window is hidden stops the steady redraws; the
    // visible state puts it back.
    genLines(out, {"void hmi_visible(int state) \n", "{ \n", "  if (state == GLUT_VISIBLE) {   \n",
                   "\tglutIdleFunc(hmi_animate); \n", "  } \n", "  else { \n", "\tglutIdleFunc(NULL); \n", "  }  \n",
                   "} \n\n"});
    genText(out, kHmiBanner);
    // The new size is stored before the two resize calls, so they can work with it. The projection
    // maps one unit to one pixel with the origin at the lower left.
    genLines(out, {"void hmi_reshape(int width, int height) \n", "{ \n", "  if (qx_rtc) { \n",
                   "     HmiRep* hmi = qx_rtc->hmi->db; \n", "     hmi->setRuntimeWindow(width, height); \n",
                   "     hmi->resize(); \n", "     qx_rtc->sprites->resize(); \n\n", "     glViewport(0, 0, width, height); \n",
                   "     glMatrixMode(GL_PROJECTION); \n", "     glLoadIdentity(); \n", "     gluOrtho2D(0, width, 0, height); \n"});
    if (!ostravel)
        genText(out, "     hmi_animate(); \n");
    genText(out, "  } \n} \n\n");

    genText(out, kHmiBanner);
    genText(out, "void hmi_keyboard(unsigned char ch, int x, int y)  \n{  \n");
    // The key states are stored before the key is passed on, so its handler sees the modifiers of
    // this very key press.
    writeModifiers(out, ostravel, false);
    // A set silentKeyboard flag swallows a single key: it is reset before the return, so the next
    // key goes through. The exit on character 0 is decided by _OSTRAVEL when the generated code is
    // compiled, not by the ostravel flag used here.
    genLines(out, {"  if (qx_rtc->hmi->silentKeyboard()) { \n", "  \t qx_rtc->hmi->silentKeyboard(false); \n",
                   "  \t return; // SendInput() call \n", "  } \n", "  qx_rtc->hmi->keyboard(ch); \n\n", "  switch (ch) { \n",
                   "  case 0: \n", "#ifndef _OSTRAVEL \n", "\texit(0); \n", "#endif \n", "\tbreak;  \n", "  } \n", "} \n\n"});

    // The GLUT window takes the keyboard focus on a click itself: no key is sent to it.
    genText(out, kHmiBanner);
    genText(out, "void hmi_mouse(int button, int state, int x, int y) \n{ \n");
    // The borderless shift comes first, so mouseDown gets the shifted position.
    writeBorderless(out, hmi);
    writeModifiers(out, ostravel, true);
    genLines(out, {"  qx_rtc->hmi->mouseDown(button, state, x, y); \n", "  qx_rtc->sprites->windowState(1); \n", "} \n\n"});
    // The three handlers have the same shape: the head, the borderless shift, then one call into
    // Qx_Hmi.
    for (auto [head, call] : {std::pair{"void hmi_motion(int x, int y) \n", "  qx_rtc->hmi->mouseMove(x, y); \n"},
                              std::pair{"void hmi_passive_motion(int x, int y) \n", "  qx_rtc->hmi->mousePassiveMove(x, y); \n"},
                              std::pair{"void hmi_wheel(int delta, int x, int y) \n", "  qx_rtc->hmi->mouseWheel(delta, x, y); \n"}}) {
        genText(out, kHmiBanner);
        genText(out, head);
        genText(out, "{ \n");
        writeBorderless(out, hmi);
        genText(out, call);
        genText(out, "} \n\n");
    }
}

void writeInitiate(FILE* out, HmiSprites& hmi, bool ostravel)
{
    genText(out, kHmiBanner);
    genText(out, "void Qx_Hmi::initiate() \n{\n");
    // The text opens "if (shown) {", and the brace is closed further down, under the same ostravel
    // condition. What is written in between, including the creation of hmi_draw, runs only with a
    // display. For ostravel there is no such block and hmi_draw is created unconditionally.
    if (!ostravel) {
        // Without a display the simulation runs on without its HMI window and drawing context; its
        // sprites are still looked up.
        genLines(out, {"  const bool shown = hmiHasDisplay(); \n",
                       "  if (!shown) puts(\"No display: the HMI window is not opened\"); \n", "  if (shown) { \n",
                       "  int argc = 1; \n", "  char arg0[] = \"this\"; \n", "  char* argv = arg0; \n",
                       "  glutInit(&argc, &argv); \n", "  glutInitWindowSize(db->rtw_width, db->rtw_height); \n",
                       "  glutInitWindowPosition(db->dsk_x, db->dsk_y); \n",
                       "  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH | GLUT_STENCIL); \n",
                       "  win = glutCreateWindow(db->getName()); \n", "  dx = dy = 0; \n",
                       "  //if (db->alwaystop) SetWindowPos(hWnd, HWND_TOPMOST, db->dsk_x, db->dsk_y, db->rtw_width, db->rtw_height, SWP_NOSIZE); \n"});
        // Full screen applies to the current window, so the line has to follow glutCreateWindow.
        if (hmi.fullScreen)
            genText(out, "  glutFullScreen(); \n");
        // GLUT ties these callbacks to the current window, and the glClear settings need its
        // OpenGL context. Both therefore come after the window is created.
        genLines(out, {"  glutDisplayFunc(hmi_display); \n", "  glutKeyboardFunc(hmi_keyboard); \n",
                       "  glutVisibilityFunc(hmi_visible); \n", "  glutReshapeFunc(hmi_reshape); \n", "  glutMouseFunc(hmi_mouse); \n",
                       "  glutMotionFunc(hmi_motion); \n", "  glutPassiveMotionFunc(hmi_passive_motion); \n",
                       "  glClearDepth(1.0); \n", "  glClearColor(1.0, 1.0, 1.0, 1.0); \n", "  glutMainCheck(); \n\n"});
    }
    genLines(out, {"  hmi_draw = new OpenGlLib(\"hmi_draw\"); \n",
                   "  hmi_draw->setInterface(active_tool, keybd, mouse, mselect, slctd_area, lzoom_area, qx_rtc->rtc_shm, NULL); \n"});
    // hmi_draw exists by now, so the window and options can be handed to it. The last line closes
    // the block of the display test.
    if (!ostravel)
        genLines(out, {"  hmi_draw->win = win; \n", "  hmi_draw->setOptions(NULL, qx_rtc->getDbOptions()); \n\n",
                       "  convToRGB(qx_rtc->getDbOptions()->bkgcolor,  \n",
                       "  \t\t    &hmi_draw->bkgcol.r, &hmi_draw->bkgcol.g, &hmi_draw->bkgcol.b);  \n", "  } \n"});
    // From here on the code also runs without a display, which is how the sprite lookups below
    // still fill the AllSprites structure.
    genLines(out, {"  resize(db->rtw_width, db->rtw_height); \n\n", "  qx_rtc->sprites->setOgl(hmi_draw); \n",
                   "  qx_rtc->scenarios->setOgl(hmi_draw); // for now\n\n", "  // Initiate the AllSprites structure\n"});
    writeSpriteLookups(out, hmi);
    // Making the HMI window left its context current. If ogl_draw exists, the scenarios are
    // pointed back to it, replacing the hmi_draw set above, and its window becomes current again.
    genLines(out, {"\n  // back to the main OpenGL context \n", "  if (ogl_draw) { \n",
                   "     qx_rtc->scenarios->setOgl(ogl_draw); \n", "     if (ogl_draw->win) glutSetWindow(ogl_draw->win); \n",
                   "  } \n", "} \n\n"});
}

void writeCloseAndDisplay(FILE* out, bool ostravel)
{
    genText(out, kHmiBanner);
    // win is tested apart from hmi_draw because a drawing object can exist without a window, as it
    // does for ostravel.
    genLines(out, {"void Qx_Hmi::close() \n", "{ \n", "   if (hmi_draw) { \n", "      // destroy the window explicitly \n",
                   "      puts(\"Destroying GLUT window...\"); \n", "      if (win) glutDestroyWindow(win); \n", "   } \n",
                   "} \n\n"});
    genText(out, kHmiBanner);
    genText(out, "void Qx_Hmi::display() \n{\n");
    // The HMI window is made current before GLUT handles its events. The hmi_draw test skips both
    // calls when the start made no drawing object.
    if (!ostravel)
        genLines(out, {"   if (hmi_draw) { \n", "      glutSetWindow(win); \n", "      glutMainUpdate();\n", "   } \n"});
    genText(out, "}\n\n");
}

// Gives the Qx_Hmi methods and window functions empty bodies. The signatures have to stay equal to
// those of the full writers, so that code calling them links either way.
void writeStubs(FILE* out)
{
    for (const char* head : {"void Qx_Hmi::initiate() \n", "void Qx_Hmi::close() \n",
                             "void Qx_Hmi::onEvent(int panel, int window, int phase) \n",
                             "void Qx_Hmi::display() \n"}) {
        genText(out, kHmiBanner);
        genText(out, head);
        genText(out, "{\n}\n\n");
    }
    genText(out, kHmiBanner);
    genText(out, "void hud_display() {} \n"
                 "void hmi_display() {} \n"
                 "void hmi_reshape(int width, int height) {} \n"
                 "void hmi_mouse(int button, int state, int x, int y) {} \n"
                 "void hmi_motion(int x, int y) {} \n"
                 "void hmi_passive_motion(int x, int y) {} \n"
                 "void hmi_wheel(int delta, int x, int y) {} \n"
                 "void hmi_keyboard(unsigned char ch, int x, int y) {} \n");
}

} // namespace

// Null is treated as an empty text. The strstr tests skip the replacement when a word does not
// occur, so such text goes on unchanged to the general shortcuts. For example, "P:show();" becomes
// "panel()->show();" first.
const char* expandHmiShortcuts(const char* text)
{
    const char* expanded = text ? text : "";
    if (std::strstr(expanded, "P:"))
        expanded = strReplaceWord("P:", "panel()->", expanded, true);
    if (std::strstr(expanded, "H:"))
        expanded = strReplaceWord("H:", "qx_rtc->hmi->", expanded, true);
    return expandCodeShortcuts(expanded);
}

// Pass 104 defines the same functions as passes 2 and 3 together, so a generated program can take
// either the stubs or the full code, but not both.
void Database::genHmi(FILE* out, int pass)
{
    const bool ostravel = viewers.isOstravel();
    switch (pass) {
    case 1:
        writeAllSprites(out, hmi);
        break;
    case 104: writeStubs(out); break;
    case 3:
        writeDisplay(out, hmi, ostravel);
        writeOnEvent(out, hmi);
        break;
    case 2:
        writeWindowCallbacks(out, hmi, ostravel);
        writeInitiate(out, hmi, ostravel);
        writeCloseAndDisplay(out, ostravel);
        break;
    default: break;
    }
}
