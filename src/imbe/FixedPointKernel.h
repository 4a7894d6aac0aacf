// The integer arithmetic on which the voice decoder runs: plain functions on values and on the caller's
// arrays.
#pragma once

#include "imbe/kernel/Accumulators.h"
#include "imbe/kernel/BlockFloat.h"
#include "imbe/kernel/CosTable.h"
#include "imbe/kernel/Fft.h"
#include "imbe/kernel/Scalar.h"
#include "imbe/kernel/Vector.h"
