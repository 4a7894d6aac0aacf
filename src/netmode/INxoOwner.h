// The main window, as the networking bridge knows it. Every call is made on the UI thread.
#pragma once

#include "netmode/Hello.h"

class INxoOwner {
public:
    // What a client tells its server as it connects.
    virtual NxoHelloState GetHelloState() = 0;
    virtual void OnServerModeClosed() = 0;

    // To be shown: from the server that this plug-in is the client of.
    virtual void OnRcEvent(const RcEvent& event) = 0;
    virtual void OnRcDiagnostics(const DiagBuffer& diagnostics) = 0;
    virtual void OnRcCodecState(bool ready) = 0;
    virtual void OnRcRecorderLed(uint8_t state) = 0;

    // To be obeyed: from the client of this plug-in's server.
    virtual void OnRcSetModeMask(uint8_t mask) = 0;
    virtual void OnRcSetFilterRules(const RcSetFilterRules& filter) = 0;
    virtual void OnRcSetRecorder(const RcSetRecorder& recorder) = 0;
    virtual void OnRcSelectTimeslot(uint8_t slot) = 0;
    virtual void OnRcSetAgc(bool on) = 0;

    // From either.
    virtual void OnRcNetIds(const RcSetNetIds& ids) = 0;

protected:
    ~INxoOwner() = default;
};
