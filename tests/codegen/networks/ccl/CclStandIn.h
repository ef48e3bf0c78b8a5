/*
 * Lets code written against the CIGI Class Library go through the compiler without that library.
 * Packets share one base class, so an outgoing message accepts any of them by reference and an
 * event processor, registered per packet id, receives any of them by pointer. A host session gives
 * out both message managers by reference, and a separate class carries the raw bytes. Apart from
 * two defaulted destructors, the member functions are declared without a body.
 */
#pragma once

// Declarations standing in for the CIGI Class Library in the compile tests: only the classes,
// calls and constants the generated CIGI manager names. Nothing is defined; nothing is linked.

#include <exception>

// Unscoped, so each id converts to the int that RegisterEventProcessor takes.
enum {
    CIGI_SOF_PACKET_ID_V3_2 = 101,
    CIGI_POSITION_RESP_PACKET_ID_V3 = 108,
    CIGI_HAT_HOT_RESP_PACKET_ID_V3 = 102,
};

class CigiBasePacket {
public:
    virtual ~CigiBasePacket() = default;
    int GetPacketID() const;
};

class CigiBaseEventProcessor {
public:
    virtual ~CigiBaseEventProcessor() = default;
    virtual void OnPacketReceived(CigiBasePacket* packet) = 0;
};

class CigiException : public std::exception {
public:
    const char* what() const noexcept override;
};

class CigiBaseIGCtrl : public CigiBasePacket {
public:
    enum IGModeGrp { Reset, Operate, Debug, OfflineMaint };
    void SetDatabaseID(int id);
    void SetIGMode(IGModeGrp mode);
    void SetFrameCntr(unsigned int counter);
    void SetTimeStamp(unsigned int stamp);
    void SetTimeStampValid(bool valid);
    void SetSmoothingEn(bool enabled);
};

// Both versions inherit every setter unchanged, so one sequence of calls compiles against either.
class CigiIGCtrlV3_2 : public CigiBaseIGCtrl {};
class CigiIGCtrlV3_3 : public CigiBaseIGCtrl {};

class CigiSOFV3_2 : public CigiBasePacket {
public:
    unsigned int GetFrameCntr() const;
};

class CigiOutgoingMsg {
public:
    void BeginMsg();
    // Returning the message itself lets several packets be chained in one statement.
    CigiOutgoingMsg& operator<<(CigiBasePacket& packet);
    void PackageMsg(unsigned char** buffer, int& size);
    void FreeMsg();
};

class CigiIncomingMsg {
public:
    void SetReaderCigiVersion(int major, int minor);
    void UsingIteration(bool iterating);
    void RegisterEventProcessor(int packetId, CigiBaseEventProcessor* processor);
    void ProcessIncomingMsg(unsigned char* buffer, int size);
};

class CigiHostSession {
public:
    CigiHostSession(int outgoingBuffers, int outgoingSize, int incomingBuffers, int incomingSize);
    CigiOutgoingMsg& GetOutgoingMsgMgr();
    CigiIncomingMsg& GetIncomingMsgMgr();
    void SetCigiVersion(int major, int minor);
    void SetSynchronous(bool synchronous);
};

class CigiNetwork {
public:
    bool openSocket(const char* address, int sendPort, int receivePort);
    void closeSocket();
    int recv(unsigned char* buffer, int size);
    int send(unsigned char* buffer, int size);
};
