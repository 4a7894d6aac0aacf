// The two ways to the Phase 2 voice hardware, as this library hands them to each decoder.
#pragma once

#include <memory>

#include "codec/CodecPort.h"

std::unique_ptr<CodecPort> MakeDirectPort();
std::unique_ptr<CodecPort> MakeManagerPort();
