#pragma once
// The interface version a host offers and a module was built for.
struct YqRxApiVersion {
  int major;
  int minor;
};
