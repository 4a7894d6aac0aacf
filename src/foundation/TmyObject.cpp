#include "foundation/TmyObject.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>

#include "foundation/TmyApplication.h"

namespace {
constinit uint32_t traceSwitches = 0;
}

uint32_t TmyTraceSwitches() {
    return traceSwitches;
}

void TmySetTraceSwitches(uint32_t switches) {
    traceSwitches = switches;
}

TmyObject::TmyObject() {
    TmyRegisterType(this, TypeId::Object, "Object");
}

void TmyObject::Trace(int indentChange, const char* format, ...) const {
    if (traceFlags_ == 0) {
        return;
    }
    char text[TraceLog::kLineCapacity];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    Application().Log().WriteLine(*this, indentChange, text);
}

void TmyDebugPrint(const char* format, ...) {
    char text[TraceLog::kLineCapacity];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    OutputDebugStringA(text);
}
