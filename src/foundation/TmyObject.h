// The root of the class library: a type that the trace can name, and the trace call itself.
#pragma once

#include <cstdint>

#include "foundation/TypeId.h"

// Lets the compiler check a printf-style call. The numbers are the positions of format and arguments.
#define TMY_PRINTF(formatAt, argumentsAt) __attribute__((format(gnu_printf, formatAt, argumentsAt)))

// Bits of the trace-switch word.
inline constexpr uint32_t kTraceToDebugger = 1;  // "/l" and "/ll"
inline constexpr uint32_t kTraceToFile = 2;      // "/ll"

// This deliverable's switches: 0 until TmyApplication has read the command line, and in ordinary runs.
uint32_t TmyTraceSwitches();
void TmySetTraceSwitches(uint32_t switches);

class TmyObject {
public:
    TmyObject();
    TmyObject(const TmyObject&) = delete;
    TmyObject& operator=(const TmyObject&) = delete;
    virtual ~TmyObject() = default;

    // Writes one line, unless the object's flags are 0. A positive indentChange takes effect before the
    // line and a negative one after it, so that +1 and -1 bracket what lies between. Any thread.
    void Trace(int indentChange, const char* format, ...) const TMY_PRINTF(3, 4);

    uint32_t TraceFlags() const { return traceFlags_; }
    void SetTraceFlags(uint32_t flags) { traceFlags_ = flags; }

    // Free for the object's owner to use.
    intptr_t UserWord() const { return userWord_; }
    void SetUserWord(intptr_t word) { userWord_ = word; }

private:
    uint32_t traceFlags_ = TmyTraceSwitches();
    intptr_t userWord_ = 0;
};

// Called by a constructor: registers the class being constructed. `shortName` is a literal.
void TmyRegisterType(const TmyObject* object, TypeId id, const char* shortName);

// Looks up the most derived class. For one that did not register: Unknown, and a null name.
TypeId TmyLookupType(const TmyObject* object, const char** shortName = nullptr);

// Writes to the debugger, whatever the switches say.
void TmyDebugPrint(const char* format, ...) TMY_PRINTF(1, 2);
