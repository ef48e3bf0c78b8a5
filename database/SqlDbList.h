#pragma once

#include <cstdint>
#include <cstdio>

#include "database/BaseList.h"
#include "database/GfxObjList.h"
#include "database/Root.h"

class Base;
class Canvas;
class NameScope;
class SqlDbRep;

// The SQL section of a database: the connection the generated simulation opens to its MySQL
// server, a switch that disables the whole section, and the schemas, sorted by name, each drawn
// as an icon in the SQL pane. The list owns the schemas.
//
// The password never goes into a file of the database: its token is written empty, and the
// user's password file (SqlPasswords.h) keeps it by host and user.
class SqlDbList : public BaseList {
public:
    SqlDbList();
    ~SqlDbList() override;

    // The schema with exactly this name; the folder does not count.
    BaseObj* find(const char* name, const char* folder) override;
    GfxObjList* getList() override;

    // Deletes every schema.
    void clear();
    // A new section: no schema, the default connection without password, enabled.
    void reset();
    // The first answer of the schemas' findById.
    BaseObj* findById(int type, int id);
    // The schema with this id.
    SqlDbRep* getById(int id);
    // Takes the schema in under a free name (see admit), then sorts by name; returns it.
    SqlDbRep* add(SqlDbRep* schema);
    // A new schema below the others, added.
    SqlDbRep* create(const char* name);
    // 0 when a schema or a pattern carries newName; otherwise renames the schema called oldName,
    // if there is one, and returns 1.
    int renameSchema(const char* oldName, const char* newName);

    // The SQL section of the contents file. With a folder, each schema goes into its own file,
    // "<folder>/<name>.ptn", and only its name into the contents file.
    void save(FILE* file, const char* folder);
    // Replaces the section with the file's; 0 when it is broken (logged). A password found in the
    // file moves to the user's password file when that keeps none for the host and user.
    int load(FILE* file, int version, const char* folder);
    // After a load: the schemas take their final form and free names, and a missing MySQL client is
    // reported when a schema is active.
    void afterLoad();
    // The schemas the generated simulation opens: none while the section is disabled.
    int countActive();
    // The SQL code of the generated simulation for a pass: the includes (45), the schemas'
    // classes (1), their instances declared (46), and the instances, the schema table and the
    // engine's init, create and clean (2); the three empty methods while no schema is active.
    void generate(FILE* out, int pass);
    // Why the active schemas cannot be generated (a column whose type or size the generated
    // SQL or C cannot hold); null when they can.
    const char* generationError();
    const char* checkErrors();
    const char* checkWarnings();
    // Map changes do not concern the section.
    void updateMap();
    // Keeps the password in the user's password file for the host and user; false when it
    // cannot be written.
    bool storePassword() const;

    // The SQL pane: the schemas' icons and names, shifted by the scroll offset of the diagram.
    void draw(Canvas* canvas);
    // The last schema whose icon, widened by 5, holds the point strictly; without one every
    // schema is unselected (unless mode is the test-only mode) and null is returned.
    Base* pointAt(int x, int y, int mode);
    // Selects the schemas whose widened icon lies strictly inside; returns how many.
    int selectInRect(int x1, int y1, int x2, int y2);
    // Moves the selected schemas; returns how many.
    int moveSelected(int dx, int dy);

    // A schema other than except, or a pattern, carries the name: the two would share a file.
    bool nameTaken(const char* name, const SqlDbRep* except) const;
    // Gives a schema of the list a new id when it has none and a name nameTaken does not hold: its
    // own, the next free one, or one made of a prefix and its id. The caller sorts the list.
    void admit(SqlDbRep* schema);

    // The size of the schema icon; 0 while it cannot be read.
    static int iconWidth();
    static int iconHeight();

    char host[Root::kNameSize] = {};
    char userName[Root::kNameSize] = {};
    char password[Root::kNameSize] = {};
    int32_t disabled = 0;
    GfxObjList schemas;
    // The patterns, whose own files share the extension of the schemas'; null while none are
    // known.
    const NameScope* patterns = nullptr;

private:
    void generateBody(FILE* out);
    // admit for every schema, in the list's order.
    void admitAll();
    bool patternCarries(const char* name) const;
    void setDefaults();
    void takePassword(const char* fromFile);
    void saveOwnFile(SqlDbRep* schema, const char* folder);
    // Reads the schema from its own file; a missing file leaves it empty. false when the file
    // holds no readable schema (logged).
    bool loadOwnFile(SqlDbRep* schema, const char* name, const char* folder);
};
