// A generated 1516-2010 ambassador's connection and disconnection (the file GENERATED names)
// over the stand-in declarations of Ambassador1516.h: it connects, tells the federate's name,
// disconnects, and does so again.

#include "HlaEvolved/PitchFederateAmbassador.h"

using namespace std;
using namespace rti1516e;

#define TIME_FACTORIES
#include "Ambassador1516.h"

char* strGetNew(int size)
{
    return static_cast<char*>(std::calloc(size + 1, 1));
}

void qxPause()
{
    std::puts("qxPause");
}

BrindlexAmbassador* qx_amb = NULL;

#include GENERATED

int main()
{
    qx_amb = new BrindlexAmbassador();
    for (int round = 0; round < 2; ++round) {
        const int connected = qx_amb->connect();
        std::printf("connect %d %s\n", connected, connected ? qx_amb->_fedname : "");
        std::fflush(stdout);
        std::printf("disconnect %d\n", qx_amb->disconnect());
        std::fflush(stdout);
    }
    delete qx_amb;
    return 0;
}
