// The text of the call log: its CSV lines and the names of its full files.
//
//     date,time,standard,kind,type,time slot,DID,TGID,SID,ALGID,Cc,MFID
//
// A line has these twelve columns whatever a networking peer puts into a record: a comma or a quote is
// quoted, what a spreadsheet would run as a formula gets an apostrophe in front, and a control character
// gives no line.
#pragma once

#include "plugin/CalendarTime.h"
#include "plugin/RecordText.h"

// The empty string means no line, as for a key without a value.
std::string BuildCsvLineFdma(RecordFields fields);
// With callMode there is no line before the record names both the unit and the algorithm.
std::string BuildCsvLineTdma(RecordFields fields, bool callMode);
// Chooses between the two. No line for a record that is neither.
std::string BuildCsvLine(RecordFields fields, bool callMode);

// The first two columns with their commas, and a line without them.
std::string FormatCsvStamp(const CalendarTime& time);
std::string WithoutCsvStamp(std::string_view line);

// "ApcoLog.csv" becomes "ApcoLog_2026-12-18_021543.csv".
std::string RolloverName(std::string_view name, const CalendarTime& time);
