// The DIS and CIGI managers of the engine and the networks object that owns them.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "qx_rtc.h"

Event::Event(const char* eventName, int kind, void* pointer, void*)
{
    // Clears the whole object, so it has to come before the fields are filled.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    qx_strcpy(name, eventName);
    code = kind;
    // Stores the pointer's own bytes, not what it points to: a reader copies them back into a
    // pointer, and the target must live until then.
    std::memcpy(data, &pointer, sizeof pointer);
}

namespace {

// The items of the generated table's used rows, each named after its row, once.
template <class Item, class Row, class Create>
void buildItems(std::vector<Item*>& items, Row* rows, Create create)
{
    // A second build keeps the items already made instead of doubling them.
    if (!items.empty())
        return;
    // The first unused row ends the table, and a null table counts as empty. A row whose factory
    // answers null is passed over.
    for (Row* row = rows; row && row->used; ++row)
        if (Item* item = create(row->id)) {
            item->setName(row->name);
            items.push_back(item);
        }
}

template <class Item>
Item* findItem(const std::vector<Item*>& items, int id)
{
    for (Item* item : items)
        if (item->getId() == id)
            return item;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// DIS

Qx_DisMgr* Qx_Pdu::dis()
{
    return Qx_Base::network ? Qx_Base::network->dis : nullptr;
}

int Qx_Pdu::send(const void* bytes, int length)
{
    Qx_DisMgr* manager = dis();
    // Without a network or a DIS manager the answer is -1, the same as for a failed send.
    return manager ? manager->send(bytes, length) : -1;
}

Qx_DisMgr::~Qx_DisMgr()
{
    clear();
}

void Qx_DisMgr::build(Qx_Network& network)
{
    buildItems(pdus, network.getPduTbl(), [&](int id) { return network.createPdu(id); });
}

void Qx_DisMgr::init(int phase, MData* data)
{
    if (phase == INIT) {
        for (Qx_Pdu* pdu : pdus)
            pdu->init(INIT, data);
        // A socket that is already open is kept. A failure is reported but not fatal: the PDUs
        // stay, and send() answers -1 while there is no socket.
        if (!isOpen() && !open() && fout)
            std::fprintf(fout, "DIS: cannot open the UDP socket of port %d: %s\n", port, std::strerror(errno));
    } else if (phase == CLEAN) {
        clear();
    }
}

void Qx_DisMgr::ticPdus()
{
    for (Qx_Pdu* pdu : pdus)
        pdu->tic();
}

Qx_Pdu* Qx_DisMgr::find(int id)
{
    return findItem(pdus, id);
}

bool Qx_DisMgr::open()
{
    socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0)
        return false;
    const int on = 1;
    // With no address set, send() broadcasts, which the system refuses on a socket without this
    // option. Failing to set it therefore counts as failing to open.
    if (address.empty() && setsockopt(socket_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
        close();
        return false;
    }
    return true;
}

void Qx_DisMgr::close()
{
    if (socket_ >= 0)
        ::close(socket_);
    // Marks the socket as closed, so closing twice does not close a descriptor that has since been
    // given to something else.
    socket_ = -1;
}

// Each PDU's destructor runs its CLEAN.
void Qx_DisMgr::clear()
{
    for (Qx_Pdu* pdu : pdus)
        delete pdu;
    pdus.clear();
    // After the deletes, so the socket is still open while the PDUs' destructors run.
    close();
}

int Qx_DisMgr::send(const void* bytes, int length)
{
    if (!isOpen() || !bytes || length <= 0)
        return -1;
    sockaddr_in to = {};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    // Takes a numeric IPv4 address only. A host name does not fail in open() but here, with -1 at
    // each send.
    if (inet_pton(AF_INET, address.empty() ? "255.255.255.255" : address.c_str(), &to.sin_addr) != 1)
        return -1;
    const ssize_t sent = ::sendto(socket_, bytes, static_cast<size_t>(length), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    return sent < 0 ? -1 : static_cast<int>(sent);
}

// ---------------------------------------------------------------------------------------
// CIGI

void Qx_CigiPkt::traceIt(int kind)
{
    if (fout)
        std::fprintf(fout, "CigiPkt %d <%s>: trace %d\n", getId(), getName(), kind);
}

void Qx_CigiMgr::build(Qx_Network& network)
{
    buildItems(packets, network.getCigiPktTbl(), [&](int id) { return network.createCigiPkt(id); });
}

void Qx_CigiMgr::init(int phase, MData* data)
{
    if (phase == INIT)
        for (Qx_CigiPkt* packet : packets)
            packet->init(INIT, data);
    else if (phase == CLEAN)
        clear();
}

void Qx_CigiMgr::cycle(double seconds)
{
    // Set ahead of tic(), so the manager's own step and the packets see this cycle's time.
    cstime = seconds;
    tic();
    // Without a buffer the packets are not ticked and nothing is sent, though the manager's tic()
    // has already run.
    if (!prepareBuffer())
        return;
    for (Qx_CigiPkt* packet : packets)
        if (!packet->done)
            packet->done = packet->tic() == DONE;
    sendBuffer(false);
}

Qx_CigiPkt* Qx_CigiMgr::find(int id)
{
    return findItem(packets, id);
}

void Qx_CigiMgr::clear()
{
    for (Qx_CigiPkt* packet : packets)
        delete packet;
    packets.clear();
}

// ---------------------------------------------------------------------------------------
// The networks object

void Qx_Network::initManagers(int phase, MData* data)
{
    // Sockets connect before the managers are built and initialised. Mode 2, or no database, skips
    // the connecting.
    if (phase == INIT && db && db->lan.connect_mode != 2)
        sockets.connect();
    if (phase == CLEAN)
        sockets.clear();
    // The items must exist before the init() calls below, which walk the lists built here.
    if (phase == INIT) {
        if (dis)
            dis->build(*this);
        if (cigi)
            cigi->build(*this);
    }
    if (dis)
        dis->init(phase, data);
    if (cigi)
        cigi->init(phase, data);
}

void Qx_Network::runManagers(double seconds)
{
    // The sockets go first, then the DIS manager ahead of its PDUs, and CIGI last.
    sockets.tic();
    if (dis) {
        dis->tic();
        dis->ticPdus();
    }
    if (cigi)
        cigi->cycle(seconds);
}

// A simulation without DIS has no generated PDU table, code without the network glue (a
// hand-written simulation) none of the tables: these stand in, the generated ones replace them.
__attribute__((weak)) PduTbl* Qx_Network::getPduTbl()
{
    // To buildItems() this is an empty table, so the DIS manager gets no PDUs and createPdu() is
    // not asked for any.
    return nullptr;
}

__attribute__((weak)) Qx_Pdu* Qx_Network::createPdu(int)
{
    return nullptr;
}

__attribute__((weak)) SocketTbl* Qx_Network::getSocketTbl()
{
    return nullptr;
}

__attribute__((weak)) Qx_Socket* Qx_Network::createSocket(int)
{
    return nullptr;
}

__attribute__((weak)) CigiPktTbl* Qx_Network::getCigiPktTbl()
{
    // With no packets, cycle() still runs the CIGI manager's tic() and its buffer steps.
    return nullptr;
}

__attribute__((weak)) Qx_CigiPkt* Qx_Network::createCigiPkt(int)
{
    return nullptr;
}
