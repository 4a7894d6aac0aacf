// The window messages between the plug-in's forms. They are posted to the main window unless noted.
#pragma once

#include <windows.h>

inline constexpr UINT MSG_DECODER_EVENTS = 0x8070;
// The host has changed a setting that the decoder depends on.
inline constexpr UINT MSG_FORCE_DEMOD_MODE = 0x8071;
inline constexpr UINT MSG_FORCE_BANDWIDTH = 0x8072;
inline constexpr UINT MSG_CLEAR_HOST_OPTION = 0x8073;

// Sent when the host closes the plug-in: the first to the main window, and by it the others to its forms.
inline constexpr UINT MSG_CLOSE_PLUGIN = 0x8074;
inline constexpr UINT MSG_CLOSE_RULE_EDITOR = 0x8075;
inline constexpr UINT MSG_CLOSE_ABOUT = 0x8076;
inline constexpr UINT MSG_CLOSE_LOGGER = 0x8077;
inline constexpr UINT MSG_CLOSE_RECORDER = 0x8078;

inline constexpr UINT MSG_STARTED = 0x8079;
inline constexpr UINT MSG_FREQUENCY_JUMP = 0x807A;

inline constexpr UINT MSG_NXO_CLIENT_STATE = 0x807B;  // wParam: an NxoClientNotice
inline constexpr UINT MSG_NXO_HELP = 0x807C;
inline constexpr UINT MSG_NXO_SHOW_SERVER = 0x807D;    // to the server dialog
inline constexpr UINT MSG_NXO_SERVER_CLIENT = 0x807E;  // wParam: an NxoServerNotice

// A UiQueue has work.
inline constexpr UINT MSG_RUN_QUEUE = 0x807F;

enum class NxoClientNotice : WPARAM { Closed = 0, Connecting = 1, Disconnected = 2 };
enum class NxoServerNotice : WPARAM { ClientConnected = 0, ClientLeft = 1 };
