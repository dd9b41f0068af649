/*
 * Defines YqGeContext's shared tolerance gTol, initialized at compile time.
 */
#include "YqGeContext.h"

constinit YqGeTol YqGeContext::gTol;
