// A generated 1.3 ambassador's functions (the file GENERATED names) over a stand-in of the
// declarations they use: the instance table with its rows, the members of connection and
// disconnection, and the engine's calls. The argument chooses the play: "table" runs the
// instance table, "connect" connects, disconnects, connects again and disconnects.

#include <NullFederateAmbassador.hh>
#include <RTI.hh>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <string>

#include "qx_messages.h"

#include "engine/qx_array.h"

// The entity keeps the pointer it is given and does not copy the text, so the name must outlive
// it; the table play passes string literals, which last for the whole run.
class Qx_Entity {
public:
    explicit Qx_Entity(const char* name) : name_(name) {}
    // The cast only fits the return type: the characters may belong to a string literal, so
    // callers must not write through the result.
    char* getName() { return const_cast<char*>(name_); }

private:
    const char* name_;
};

char* strGetNew(int size)
{
    // calloc zeroes one byte more than asked, so a text of up to size characters stays terminated:
    // size 3 gives 4 zero bytes. Memory from here is released with free, not delete.
    return static_cast<char*>(std::calloc(size + 1, 1));
}

void qxPause()
{
    std::puts("qxPause");
}

typedef struct {
    RTI::ObjectHandle hdl;
    Qx_Entity* ent;
    void*      ptr;
} ObjectHandleData;

class BaseSom {
public:
      BaseSom(): last(-1) {};
      int  nb();
      void del(int);
      void release();
      void clean();

      int  has(RTI::ObjectHandle&);
      int  del(RTI::ObjectHandle&);

      RTI::ObjectHandle& pair(RTI::ObjectHandle, Qx_Entity*, void* =NULL);
      RTI::ObjectHandle& getHandle();
      RTI::ObjectHandle& getHandle(Qx_Entity*);
      Qx_Entity*         getEntity(RTI::ObjectHandle&);
      ObjectHandleData*  get(RTI::ObjectHandle&);
      ObjectHandleData*  operator[](int);

      Array<ObjectHandleData> list;

private:
      int last;
};

// The index is stored in last before the row is fetched, so reading a row by position also moves
// the cursor.
inline ObjectHandleData* BaseSom::operator[](int i) { last = i; return list[i]; }
// Removes by position. A named RTI::ObjectHandle picks the other overload, which takes a
// reference, while an int or a literal lands here.
inline void BaseSom::del(int i) { list.delElem(i, MDELETE); }
inline void BaseSom::clean() { list.clean(MDELETE); }
inline int  BaseSom::nb() { return list.count(); }

class BrindlexAmbassador : public NullFederateAmbassador {
public:
    int connect();
    int createRegions();
    int disconnect();
    void clean();
    // The instance descriptors' forgetting, shown.
    void del(RTI::ObjectHandle handle) { std::printf("qx_amb->del(%d)\n", (int)handle); }

    RTI::RTIambassador _rtiAmbassador;
    int  _enabled = 0;
    bool _joined = false;
    char _fedname[100];

private:
    int   usrConnect();
    int   usrSynchronize();
    int   usrCreateRegions();
    int   usrPublishSubscribe();
    int   usrRuntime();
    int   usrDisconnect();
    char* makeUniq(char*);

    long fed_id = 0;
    Array<RTI::ObjectHandle> fed_list;
};

// Defined ahead of the include below, so that the code included there can name it.
BrindlexAmbassador* qx_amb = NULL;

#include GENERATED

namespace {

void show(const char* what, long value)
{
    std::printf("%s %ld\n", what, value);
}

void playTable()
{
    BaseSom table;
    // These are named variables because the lookups take a non-const reference, which a literal
    // cannot bind to.
    RTI::ObjectHandle five = 5, seven = 7, nine = 9;
    // Up to the first pair the table has no rows, so these calls show how lookup, release and
    // removal behave on an empty table.
    show("has", table.has(five));
    show("get", table.get(five) != NULL);
    show("getHandle()", table.getHandle());
    table.release();
    show("del", table.del(five));
    Qx_Entity alpha("Alpha"), bravo("Bravo");
    int first = 0, second = 0;
    table.pair(five, &alpha, &first);
    // The same handle is paired again with another entity and pointer; the next lines show the row
    // count and which of the two values the row holds. The ints serve only as distinct addresses.
    table.pair(five, &bravo, &second);
    show("rows", table.nb());
    show("first ptr kept", table.get(five)->ptr == &first);
    show("entity replaced", table.getEntity(five) == &bravo);
    show("getEntity(9)", table.getEntity(nine) != NULL);
    show("getHandle() after a failed lookup", table.getHandle());
    table.pair(seven, NULL);
    show("getHandle(NULL)", table.getHandle(NULL));
    show("getHandle() at the cursor", table.getHandle());
    show("del", table.del(seven));
    show("getHandle() past the rows", table.getHandle());
    table.release();
    show("rows after release", table.nb());
}

void playConnection()
{
    for (int round = 0; round < 2; ++round) {
        show("connect", qx_amb->connect());
        // Flushing after each step keeps its lines even if the next call ends the process
        // abruptly.
        std::fflush(stdout);
        show("disconnect", qx_amb->disconnect());
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // A wrong argument count exits with 2; an argument other than "table" plays the connection.
    if (argc != 2)
        return 2;
    qx_amb = new BrindlexAmbassador();
    if (std::strcmp(argv[1], "table") == 0)
        playTable();
    else
        playConnection();
    delete qx_amb;
    return 0;
}
