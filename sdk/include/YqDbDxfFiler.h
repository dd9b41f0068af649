#pragma once
// The tag stream through which objects of module-defined classes file
// themselves to and from DXF (dxfOutFields / dxfInFields). The DXF layer
// implements it; group codes and value kinds are those of DXF.
#include <cstdint>

#include "YqDbObjectId.h"
#include "YqErrorStatus.h"
#include "YqGePoint3d.h"
#include "YqString.h"

class YqDbDxfFiler {
 public:
  virtual ~YqDbDxfFiler() = default;
  // Writing.
  virtual Yqx::ErrorStatus writeString(int code, YqStringView value) = 0;
  virtual Yqx::ErrorStatus writeInt(int code, int64_t value) = 0;
  virtual Yqx::ErrorStatus writeDouble(int code, double value) = 0;
  virtual Yqx::ErrorStatus writePoint3d(int code, const YqGePoint3d& value) = 0;
  virtual Yqx::ErrorStatus writeObjectId(int code, YqDbObjectId id) = 0;
  // Reading: the next tag of the object, in file order. atEnd() after the
  // object's last tag.
  struct Item {
    int code = 0;
    YqString string;
    int64_t integer = 0;
    double real = 0;
    YqGePoint3d point;
    YqDbObjectId id;
  };
  virtual bool atEnd() const = 0;
  virtual Yqx::ErrorStatus readItem(Item& item) = 0;
  virtual Yqx::ErrorStatus pushBackItem() = 0;
};
