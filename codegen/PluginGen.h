#pragma once

// The generators of the plug-in glue (features and sprites) and of the OSG automatic-code
// blocks of the root classes.

#include <cstdio>
#include <vector>

struct AddOnDef;
class AddOnDefs;
class BaseFeatures;
class BaseSprites;
class ClassList;
class Database;

// The glue of the loaded plug-ins (null: none), each skipped under "Optimize Features" or
// "Optimize Sprites" while no manager of it holds an item. Passes 0 and 39 write the includes,
// pass 2 the factory (and for features Qx_Features::build; the sprite factory names the
// plug-ins only when the HMI is generated).
// The plug-ins the glue and the makefile name: all, or with optimize those in use.
std::vector<const AddOnDef*> gluedPlugins(const AddOnDefs* definitions, int optimize);
void genFeatures(const BaseFeatures* definitions, FILE* out, int pass);
void genSprites(const BaseSprites* definitions, FILE* out, int pass);

// Whether the simulation draws in an OpenGL window, so that the map-drawing plug-ins' calls are
// generated and their libraries linked: an OpenGL view is active or a GdiMap sprite is in use.
bool drawsInOpenGl(Database& db);

// The OSG automatic-code blocks of a mode: the block 1700 for mode 2 or -2, else "" after
// modes 3 to 8 updated the code sections of the root classes (negated: blocks removed).
const char* genOsgCode(ClassList& classes, int mode);
