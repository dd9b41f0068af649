#pragma once
// Results of editor calls (input, selection, system variables, commands), in
// the classic numbering that modules compare against.
#include <cstdint>

enum YqEdResult : int {
  RTNONE = 5000,    // empty answer (Enter) where one is allowed
  RTNORM = 5100,    // success
  RTERROR = -5001,  // failure; the ERRNO variable tells more
  RTCAN = -5002,    // cancelled (Escape, "^C", end of script input)
  RTREJ = -5003,    // request refused
  RTFAIL = -5004,   // link failure
  RTKWORD = -5005,  // a keyword was entered; yqedGetInput gives it
  RTINPUTTRUNCATED = -5008,
};

// Error numbers left in the ERRNO system variable.
enum YqEdErrno : int {
  OL_GOOD = 0,
  OL_ENAME = 6,     // bad entity name
  OL_ESNVALID = 7,  // bad selection set name
  OL_EMODE = 24,    // unknown selection mode or bad arguments
  OL_ENTSELNULL = 52,  // entity pick answered with an empty line
  OL_ENTSELPICK = 7000 + 7,  // a pick point hit no entity
};

// Names of entities and selection sets for the C-style calls: [0] carries the
// value, [1] is zero. An entity name is the object id's in-memory identity.
using yqds_name = int64_t[2];
