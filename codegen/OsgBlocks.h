#pragma once

// The OSG automatic-code blocks: marked blocks of code kept in the user code sections of the
// root classes, the entity classes and the entities, inserted while the OSG condition holds and
// cut out again when it does not.

#include <functional>
#include <string>
#include <vector>

class Database;

// A code section as the blocks see it: its text (or default template), where a changed text is
// stored, and its name for the GUI log.
struct OsgSection {
    const char* text;
    std::function<void(const char*)> store;
    std::string name;
};

// The OSG condition: the active viewer is the OSG viewer with its code wizard on, or another
// viewer is active (or none) and the HMI uses a GdiOsg sprite.
bool osgCondition(Database& db);
// The whole block of the id around its body lines.
std::string osgBlockText(int id, const std::string& body);
// Where a block goes in its section.
enum class OsgPlace { AfterFirst, AfterLast, AtEnd };
struct OsgBlock {
    int id;
    OsgPlace place;
    const char* anchor;  // the anchor text of AfterFirst and AfterLast
    const char* guard;   // a text whose presence counts as the block's, or null
    std::string body;
};
// Inserts (insert set) each block that is not present, or removes every block of the blocks'
// ids; a changed text is stored and marks the database modified.
void updateOsgSection(Database& db, const OsgSection& section, const std::vector<OsgBlock>& blocks, bool insert);
