// What the client and the server tell their dialogs.
//
// The calls come from any thread, mostly the worker, one at a time and with the connection's lock held.
// An observer copies the arguments, posts them to the UI thread in order, and returns. It waits for nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The log lines that the server's dialog acts on. The last two go on with "address:id".
inline constexpr std::string_view kNxoLogServerClosed = "Server closed";
inline constexpr std::string_view kNxoLogClientConnected = "Client connected ";
inline constexpr std::string_view kNxoLogClientDisconnected = "Client disconnected ";

class INxoObserver {
public:
    virtual void AppendLog(const std::string& text) = 0;

protected:
    ~INxoObserver() = default;
};

class INxoClientObserver : public INxoObserver {
public:
    // The server has replied, and the statistics run. Comes again if the server replies again.
    virtual void OnConnected() = 0;
    // The last call of every Start that took effect, connected or not. The client can be started again.
    virtual void OnDisconnected() = 0;

protected:
    ~INxoClientObserver() = default;
};

// The last call of every Start that took effect logs kNxoLogServerClosed. The server can be started again.
class INxoServerObserver : public INxoObserver {
public:
    // A hello was accepted. Comes again, with the same id, if the client repeats it.
    virtual void AddClient(const std::string& address, uint16_t id) = 0;
    // A connection has ended, perhaps one that was never added.
    virtual void RemoveClient(uint16_t id) = 0;

protected:
    ~INxoServerObserver() = default;
};
