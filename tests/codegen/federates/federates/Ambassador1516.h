// A stand-in of the declarations a generated 1516 ambassador's instance table, connection and
// disconnection use, after the interface's base ambassador header and using-directives; the
// includer gives TIME_FACTORIES, the time factory members of its interface (or nothing).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/qx_array.h"
#include "engine/qx_text.h"
#include "qx_messages.h"

class Qx_Entity {
public:
    char* getName();
};

// Only declared here: the program that includes this header supplies the body, as it does for the
// global ambassador at the end.
void qxPause();

typedef struct {
    ObjectInstanceHandle hdl;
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

      int  has(ObjectInstanceHandle const&);
      // A handle removes its own row, an int the row at that position; the const reference also
      // accepts a temporary handle.
      int  del(ObjectInstanceHandle const&);

      ObjectInstanceHandle& pair(ObjectInstanceHandle const&, Qx_Entity*, void* =NULL);
      ObjectInstanceHandle& getHandle();
      ObjectInstanceHandle& getHandle(Qx_Entity*);
      Qx_Entity*            getEntity(ObjectInstanceHandle const&);
      ObjectHandleData*     get(ObjectInstanceHandle const&);
      ObjectHandleData*     operator[](int);

      Array<ObjectHandleData> list;

private:
      int last;
};

inline void BaseSom::clean() { list.clean(MDELETE); }

typedef struct {
   ObjectClassHandle Id;
   AttributeHandle SpeedId;
   BaseSom instances;
} pOHandleAircraft;

class BrindlexAmbassador : public BaseFederateAmbassador {
public:
    int connect();
    int createRegions();
    int disconnect();
    void clean();
    void del(ObjectInstanceHandle const&);

    std::unique_ptr<RTIambassador> _rtiAmbassador;
    // No semicolon follows the macro, so a non-empty TIME_FACTORIES must bring complete member
    // declarations, each with its own.
    TIME_FACTORIES
    int  _enabled;
    // The plain members have no initializers, so their first values depend on how the object is
    // made. With the parentheses in "new BrindlexAmbassador()" they are zeroed first, since the
    // class declares no constructor; without them they would be indeterminate.
    bool _joined;
    char _fedname[100];
    pOHandleAircraft _pOaircraft;

private:
    int   usrConnect();
    int   usrSynchronize();
    int   usrCreateRegions();
    int   usrPublishSubscribe();
    int   usrRuntime();
    int   usrDisconnect();
    char* makeUniq(char*);

    long fed_id;
    Array<ObjectInstanceHandle> fed_list;
};

extern BrindlexAmbassador* qx_amb;
