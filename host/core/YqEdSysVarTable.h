#pragma once
// The table of system variables behind yqedGetVar/yqedSetVar.
#include <functional>
#include <memory>

#include "YqResBuf.h"

class YqEdSysVarTable {
 public:
  using Getter = std::function<bool(YqResBuf& out)>;
  using Setter = std::function<bool(const YqResBuf& in)>;

  static YqEdSysVarTable& instance();

  // A stored variable with a type (YqRbShort, YqRbReal, YqRbStr,
  // YqRb3dPoint) and a default. Read-only ones refuse yqedSetVar but the
  // host changes them with setInternal.
  void define(YqStringView name, short type, YqResBuf::Value initial, bool readOnly = false);
  // A variable computed from editor state.
  void defineComputed(YqStringView name, short type, Getter get, Setter set = nullptr);

  int get(YqStringView name, YqResBuf* out) const;
  int set(YqStringView name, const YqResBuf* in);
  // Sets a stored variable regardless of read-only (host use).
  bool setInternal(YqStringView name, YqResBuf::Value value);
  bool has(YqStringView name) const;

  YqEdSysVarTable();
  ~YqEdSysVarTable();

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};
