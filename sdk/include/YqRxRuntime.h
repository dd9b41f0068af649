#pragma once
// Runtime classes of modules and the host's version. Modules create their
// classes at load and delete them at unload; the host keeps one process-wide
// class dictionary (see YqRxObject.h).
#include <vector>

#include "YqRxApiVersion.h"
#include "YqRxObject.h"

// Creates a class named name under the class named parentName and enters it
// in the class dictionary. An unknown parent name gives YqRxObject as parent.
// Answers null when the name is empty or taken (the caller decides whether
// that is fatal: see yqrx_abort).
YqRxClass* newYqRxClass(YqStringView name, YqStringView parentName, int proxyFlags = 0,
                        YqRxClass::Constructor ctor = nullptr, YqStringView dxfName = {},
                        YqStringView appName = {});
// Removes a class made by newYqRxClass from the dictionary. The descriptor
// itself is retired, not freed, so objects that outlive their class stay safe.
// Classes built into the host are never deleted (the call is ignored).
void deleteYqRxClass(YqRxClass* cls);
YqRxClass* yqrxFindYqRxClass(YqStringView name);
// Classes made by newYqRxClass and not deleted, in creation order.
std::vector<YqRxClass*> yqrxModuleClasses();

// Stops the host: prints "yqhost: fatal: <message>" and aborts. Tests install
// a handler that throws or records instead; the handler must not return
// normally into the caller's broken state unless the caller copes.
[[noreturn]] void yqrx_abort(const char* message);
using YqRxAbortHandler = void (*)(const char* message);
YqRxAbortHandler yqrxSetAbortHandler(YqRxAbortHandler handler);  // returns the old one

// The interface version of this host: modules built against another major
// version are refused by the dynamic linker.
YqRxApiVersion yqrxGetApiVersion();
