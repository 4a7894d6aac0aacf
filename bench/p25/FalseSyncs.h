// What the benchmarks of false syncs share.
#pragma once

// Hours of signal in each row: KVD_FALSE_SYNC_HOURS where it is set, else `defaultHours`. A value that is
// not a number of hours ends the run with a message.
double FalseSyncHoursPerRow(double defaultHours);
