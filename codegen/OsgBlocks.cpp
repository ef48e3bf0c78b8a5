/*
 * Puts marked blocks of OpenSceneGraph code into the code sections that users edit, and takes them
 * out again. A signed mode selects the sections: a positive one inserts if osgCondition holds, and
 * in all other cases the blocks are removed. genOsgCode serves the root classes and
 * ClassDef::updateOsgCode a class or an entity; both wrap the text in an OsgSection and pass it to
 * updateOsgSection. The markers in the text are the sole record of what was inserted, so a block's
 * id and the marker format must stay stable.
 */
#include "codegen/OsgBlocks.h"

#include "codegen/GenShapes.h"
#include "codegen/PluginGen.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "database/ClassDef.h"
#include "database/Database.h"
#include "model/entities/EntRep.h"
#include "viewers/View3DKinds.h"

namespace {

// removeBlocks searches for these two, and osgBlockText spells them out in its own strings. A
// change here has to be made there too, or inserted blocks can no longer be found.
constexpr const char* kStart = "//>>";
constexpr const char* kEnd = "//<<";

// The marker is searched as plain text. The ids all have four digits, so none of them is the start
// of another; a shorter id would break that.
std::string markerOf(int id)
{
    return "OSG " + std::to_string(id);
}

bool present(const std::string& text, const OsgBlock& block)
{
    // A block counts as present by its marker or by its guard, a piece of its code. The guard
    // keeps a user's own declaration of the same thing from being doubled. Blocks without a guard
    // rely on the marker alone.
    return strFind(markerOf(block.id).c_str(), text.c_str(), false) ||
           (block.guard && strFind(block.guard, text.c_str(), false));
}

std::string inserted(const std::string& text, const OsgBlock& block)
{
    const std::string whole = osgBlockText(block.id, block.body);
    switch (block.place) {
    case OsgPlace::AfterFirst: return strInsertAfter(whole.c_str(), text.c_str(), block.anchor, true);
    case OsgPlace::AfterLast: return strInsertAfterLast(whole.c_str(), text.c_str(), block.anchor, true);
    case OsgPlace::AtEnd: break;
    }
    // Blocks for the end carry no anchor, so they must not reach the two anchored inserts.
    return text + whole;
}

// The start of the next block of the marker from position on: a "//>>" with the marker less than
// 11 characters after it.
size_t nextStart(const std::string& text, const std::string& marker, size_t position)
{
    for (size_t start = text.find(kStart, position); start != std::string::npos; start = text.find(kStart, start + 1)) {
        const size_t at = text.find(marker, start);
        // osgBlockText puts the marker 5 characters after the start of "//>>", which leaves a
        // little room for edited spacing. If the marker found is farther away, it belongs to a
        // later block and the search moves on.
        if (at != std::string::npos && at - start < 11)
            return start;
    }
    return std::string::npos;
}

// Cuts every block of the id out, up to the line break that ends its end-marker line. A start
// marker without end marker keeps the rest of the text and is logged.
bool removeBlocks(std::string& text, int id, const std::string& sectionName)
{
    const std::string marker = markerOf(id);
    bool changed = false;
    // After a cut the following text moves up to start, so the search goes on from there and not
    // behind it.
    for (size_t start = nextStart(text, marker, 0); start != std::string::npos; start = nextStart(text, marker, start)) {
        const size_t end = text.find(kEnd, start);
        if (end == std::string::npos) {
            guiLogPrintf("OSG automatic code: %s has no end marker after \"%s\"; the text is kept\n",
                         sectionName.c_str(), marker.c_str());
            // Blocks that were cut before this one stay cut, and changed still reports them.
            break;
        }
        const size_t lineEnd = text.find('\n', end);
        // An end marker on a last line without a line break has nothing behind it to keep, so the
        // cut goes to the end of the text.
        text.erase(start, (lineEnd == std::string::npos ? text.size() : lineEnd) - start);
        changed = true;
    }
    return changed;
}

std::string lines(std::initializer_list<const char*> parts)
{
    std::string body;
    for (const char* part : parts)
        body += part;
    return body;
}

// The generated code builds the chain ent_pat, off_pat, osg_node. The inner transform holds the
// fixed offset, turn and scale of the model; the outer one holds the entity's position, which the
// display block 1732 moves later. The file name inserted here is just a comment, as the running
// code loads db->sim_3d.file.
std::string entityInitBody(EntRep& entity)
{
    return lines({"   if (udata()) osg_root = (OsgRoot*) udata(); \n",
                  "   if (osg_root && db->sim_3d.type != MD_NONE) {\n",
                  "        // load the object defined in entity prop window \n"}) +
           "        // load: " + commentText(entity.sim3d.file ? entity.sim3d.file : "NULL") + " \n" +
           lines({"        if (db->sim_3d.file) { \n",
                  "           printf(\"Loading model %s...\\n\", getFileName(db->sim_3d.file)); \n",
                  "           osg_node = osgDB::readNodeFile(db->sim_3d.file); \n",
                  "           printf(\"Done\\n\"); \n",
                  "        } \n",
                  "        else osg_node = NULL; \n",
                  "        if (osg_node) { \n",
                  "\t\t   // object offseting\n",
                  "        osg::PositionAttitudeTransform* off_pat = new osg::PositionAttitudeTransform();\n",
                  "\t\t   float size = db->sim_3d.scale;\n",
                  "\t\t   off_pat->setAttitude(osg::Quat(+db->sim_3d.dt_elev, osg::Vec3f(1.0, 0.0, 0.0),\n",
                  "\t\t\t\t\t\t\t\t\t\t  +db->sim_3d.dt_roll, osg::Vec3f(0.0, 1.0, 0.0),\n",
                  "\t\t\t\t\t\t\t\t\t\t  -db->sim_3d.dt_azim, osg::Vec3f(0.0, 0.0, 1.0)));\n",
                  "        off_pat->setPosition(osg::Vec3f(db->sim_3d.dt_offx, db->sim_3d.dt_offy, db->sim_3d.dt_offz)); \n",
                  "        off_pat->setScale(osg::Vec3f(size, size, size));\n",
                  "        off_pat->addChild(osg_node);\n",
                  "        // node manipulator \n",
                  "        ent_pat = new osg::PositionAttitudeTransform(); \n",
                  "        ent_pat->setPosition(qxOsg::sim2osg(getImport().x, getImport().y, getImport().z)); \n",
                  "        osg::StateSet* stateset = new osg::StateSet();\n",
                  "        stateset->setMode(GL_LIGHTING, 0); \n",
                  "        osg_node->setStateSet(stateset);\n",
                  "        ent_pat->addChild(off_pat); \n\n",
                  "        if (isEnabled()) osg_root->models->addChild(ent_pat); \n",
                  "      } \n",
                  "      else informGUI(strAdd(\"Cannot Load 3D model for: \", getName())); \n",
                  "   } \n"});
}

// INIT sets both pointers to NULL, so that CLEAN can tell whether a node was ever made. CLEAN sets
// ent_pat to NULL again, so a second CLEAN removes nothing.
const std::vector<OsgBlock>& classCallbackBlocks()
{
    static const std::vector<OsgBlock> blocks{
        {1723, OsgPlace::AfterFirst, "case INIT:", nullptr, lines({"     osg_node = NULL; \n", "     ent_pat = NULL; \n"})},
        {1728, OsgPlace::AfterFirst, "case CLEAN:", nullptr,
         lines({"   if (ent_pat) {\n", "       osg_root->models->removeChild(ent_pat); \n", "       ent_pat = NULL; \n",
                "   } \n"})}};
    return blocks;
}

// The test of ent_pat matters in the generated code: an entity whose model was not loaded has no
// transform to move.
const std::vector<OsgBlock>& displayBlocks()
{
    static const std::vector<OsgBlock> blocks{
        {1732, OsgPlace::AtEnd, nullptr, nullptr,
         lines({"   // update visual object position and attitude \n", "   if (ent_pat) { \n",
                "      ent_pat->setPosition(qxOsg::sim2osg(pos)); \n\n",
                "      ent_pat->setAttitude(osg::Quat(+dyn->getElev(), osg::Vec3f(1.0, 0.0, 0.0),   \n",
                "                                     +dyn->getRoll(), osg::Vec3f(0.0, 1.0, 0.0),   \n",
                "                                     -dyn->getAzim(), osg::Vec3f(0.0, 0.0, 1.0))); \n", "   } \n"})}};
    return blocks;
}

// The default template of a section (a pool text: asked again where it is used).
const char* defaultOf(BaseCode& code, BaseCode::Section index)
{
    switch (index) {
    case BaseCode::kIncludes: return code.defaultIncludes();
    case BaseCode::kCallback: return code.defaultCallback();
    case BaseCode::kMethods: return code.defaultMethods();
    default: return code.defaultClasses();
    }
}

// The section keeps a reference to code in its store function, so it must not outlive the class.
// The default is asked for anew at the moment of storing, since the pool text fetched earlier may
// be gone by then.
OsgSection sectionOf(BaseCode& code, BaseCode::Section index, const char* what)
{
    CodeItem& item = code.code[index];
    return {item.text ? item.text : defaultOf(code, index),
            [&code, index](const char* text) { code.code[index].set(text, defaultOf(code, index)); },
            std::string(code.ownerName()) + " " + what};
}

// The root classes' sections and blocks of a mode of genOsgCode.
struct RootUpdate {
    ClassList::Section root;
    BaseCode::Section index;
    const char* what;
    std::vector<OsgBlock> blocks;
};

// An unknown mode gives an empty list, and the caller's loop then does nothing.
std::vector<RootUpdate> rootUpdates(int mode)
{
    using C = ClassList;
    switch (mode) {
    case 3:
        return {{C::kEntity, BaseCode::kClasses, "declarations",
                 {{1733, OsgPlace::AfterLast, "public:", "osg::Node* osg_node",
                   lines({"     osg::Node* osg_node;\n", "     osg::PositionAttitudeTransform* ent_pat;\n"})}}}};
    case 4:
        // The declaration and the definition lie in different sections and are tested separately,
        // so one of them may be the user's own while the other is inserted.
        return {{C::kEntity, BaseCode::kClasses, "declarations",
                 {{1744, OsgPlace::AfterFirst, "public:", "void* requestData(int)", "   virtual void* requestData(int); \n"}}},
                {C::kEntity, BaseCode::kMethods, "methods",
                 {{1745, OsgPlace::AtEnd, nullptr, "Entity::requestData(",
                   lines({"// ****************************************\n", "void* Entity::requestData(int type) \n", "{  \n",
                          "   switch(type) { \n", "     case 11: return osg_node; \n", "     case 12: return ent_pat; \n",
                          "   } \n", "   return NULL; \n", "} \n"})}}}};
    case 5:
        // Modes 5, 6 and 7 belong together: this one declares myGetAlt, the next hands it to the
        // terrain and the last defines it. The guard is the same name in all three, but is looked
        // up in the section concerned.
        return {{C::kScenario, BaseCode::kClasses, "declarations",
                 {{1753, OsgPlace::AfterFirst, "public:", "myGetAlt", "     static float myGetAlt(WCoord& pos, float offset);\n"},
                  {1754, OsgPlace::AfterLast, "public:", nullptr,
                   lines({"     // OSG Part\n", "     osg::Node* osg_node;\n", "     osg::PositionAttitudeTransform* ent_pat;\n"})}}}};
    case 6:
        return {{C::kScenario, BaseCode::kCallback, "callback",
                 {{1763, OsgPlace::AfterFirst, "INIT: {", "myGetAlt", "     terrain.changeGetAltWith(myGetAlt);\n"}}}};
    case 7:
        return {{C::kScenario, BaseCode::kMethods, "methods",
                 {{1773, OsgPlace::AtEnd, nullptr, "myGetAlt",
                   lines({"// warning: this function is static! \n", "float Scenario::myGetAlt(WCoord& pos, float offset) \n",
                          "{ \n", "   if (!osg_root) return qx_rtc->scenario->terrain.getDb()->getAlt(pos); \n",
                          "   osg::Vec3 pt = qxOsg::computeTerrainIntersection(osg_root->terrain, pos.x, pos.y); \n",
                          "   return pt[2]; \n", "} \n"})}}}};
    case 8:
        // The id 1773 also marks the methods block of mode 7. The two do not meet, because a
        // search covers one section at a time.
        return {{C::kScenario, BaseCode::kIncludes, "includes",
                 {{1773, OsgPlace::AtEnd, nullptr, "osg_terrain.h", "#include \"osg_terrain.h\"\n"}}}};
    default: return {};
    }
}

// The mode made positive, with whether the blocks go in.
int signedMode(Database& db, int mode, bool& insert)
{
    // A positive mode does not guarantee an insertion. Mode 3 without the condition becomes 3 with
    // insert false, exactly like mode -3, so blocks left from earlier are removed.
    insert = mode > 0 && osgCondition(db);
    return mode < 0 ? -mode : mode;
}

} // namespace

bool osgCondition(Database& db)
{
    ViewerRep* active = db.viewers.getActive();
    // With an active OSG viewer its own switch decides, even if it says no; the sprites are asked
    // in the other cases. The cast relies on the isOSG() test before it.
    if (active && db.viewers.isOSG())
        return static_cast<VwrOSG*>(active->viewer)->codeWizard != 0;
    return db.spriteUsed("GdiOsg");
}

// The body has to end with a line break, or "#endif" would not start a line. Thanks to the #ifdef,
// a build without _VOSG skips the block.
std::string osgBlockText(int id, const std::string& body)
{
    return "\n//>> " + markerOf(id) + " === automatic code start ===\n#ifdef _VOSG\n" + body +
           "#endif\n//<< === automatic code end ===\n";
}

void updateOsgSection(Database& db, const OsgSection& section, const std::vector<OsgBlock>& blocks, bool insert)
{
    std::string text = section.text ? section.text : "";
    bool changed = false;
    for (const OsgBlock& block : blocks) {
        if (!insert) {
            // removeBlocks stands left of the "||" so that it runs for all blocks; the other way
            // round, the first success would stop the rest from being removed.
            changed = removeBlocks(text, block.id, section.name) || changed;
        } else if (!present(text, block)) {
            // The next block is tested against and placed into the text that already holds this
            // one.
            text = inserted(text, block);
            changed = true;
        }
    }
    // Unchanged text is not stored, so a repeated call neither touches the section nor marks the
    // database as modified.
    if (!changed)
        return;
    section.store(text.c_str());
    db.modified = 1;
}

const char* genOsgCode(ClassList& classes, int mode)
{
    // This mode changes no section: it returns the block for the caller to write, whatever its
    // sign and whatever osgCondition says. The string is static, so the returned pointer stays
    // valid.
    if (mode == 2 || mode == -2)
    {
        static const std::string block = osgBlockText(1700, "extern OsgRoot* osg_root;\n");
        return block.c_str();
    }
    Database& db = database();
    bool insert = false;
    // The list is built before the first round, so insert already has its value when the body uses
    // it.
    for (RootUpdate& update : rootUpdates(signedMode(db, mode, insert))) {
        // The root class is the first of its section, which therefore must not be empty.
        BaseCode& code = classes.sections[update.root][0]->code;
        updateOsgSection(db, sectionOf(code, update.index, update.what), update.blocks, insert);
    }
    return "";
}

// Mode 1 works on the class's own callback and does not use entity; modes 2 and 3 need one that is
// not null.
void ClassDef::updateOsgCode(EntRep* entity, int mode)
{
    Database& db = database();
    bool insert = false;
    switch (signedMode(db, mode, insert)) {
    case 1: updateOsgSection(db, sectionOf(code, BaseCode::kCallback, "callback"), classCallbackBlocks(), insert); break;
    case 2: {
        OsgSection section{entity->code1.text ? entity->code1.text : EntRep::defaultEntityCallback(),
                           [entity](const char* text) { entity->code1.set(text, EntRep::defaultEntityCallback()); },
                           std::string(entity->name) + " instance callback"};
        updateOsgSection(db, section, {{1729, OsgPlace::AfterFirst, "case INIT:", nullptr, entityInitBody(*entity)}}, insert);
        break;
    }
    case 3: {
        DisplayCode& display = entity->display;
        // An entity without a default 3D code gives null here, which updateOsgSection treats as an
        // empty text.
        auto fallback = [&display] { return display.default3d ? display.default3d() : nullptr; };
        OsgSection section{display.code3d.text ? display.code3d.text : fallback(),
                           [&display, fallback](const char* text) { display.code3d.set(text, fallback()); },
                           std::string(entity->name) + " 3D code"};
        updateOsgSection(db, section, displayBlocks(), insert);
        break;
    }
    default: break;
    }
}
