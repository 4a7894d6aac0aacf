// What the client and the server need of the plug-in. The user must outlive them.
#pragma once

#include "netmode/Frame.h"

class INxoUser {
public:
    // One remote-control message, still unchecked: see ParseClientMessage and ParseServerMessage. The bytes
    // last for the call. `peerId` is the client's id on a server, and 0 on a client.
    //
    // Runs on the connection's worker, in order of arrival and with no lock held, so it may take any lock and
    // call any Send. It must never wait for the UI thread, which may be joining this worker. Nothing more is
    // read until it returns, and nothing else slows a peer that floods.
    virtual void OnMessage(uint16_t peerId, NxoByteView message) = 0;

    // Appends the plug-in's settings with AppendHelloRecords and returns its result. Runs inside
    // FNxoClient::Start, on the UI thread and with no lock held.
    virtual bool AppendHello(NxoBytes& hello) = 0;

protected:
    ~INxoUser() = default;
};
