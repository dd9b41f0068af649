#pragma once
// CYqEdRegistry: per-user option values under the current profile, in the
// manner of a registry: keys form a tree addressed by paths such as
// "Dialogs\TextFinder\Options" (backslash separators), each key holds named
// values. Key paths and value names compare case-insensitively (Unicode case
// folding) and keep the spelling they were created with.
//
// Storage: $XDG_CONFIG_HOME/yqhost/profiles/<profile>.ini, where an unset,
// empty or relative XDG_CONFIG_HOME stands for $HOME/.config. Every Set*
// call rewrites the file at once, atomically (temporary file in the same
// folder, then rename), so the file is always either the old or the new one.
// All objects of a process that use one profile file share one in-memory
// copy, so each sees the others' writes at once; a change made by another
// process is picked up by the next read.
//
// Values are kept as text: booleans as "true"/"false" (read also as integers,
// non-zero = true), integers in decimal. A value that cannot be read as the
// requested type counts as absent.
//
// Status results (long): 0 (Yqx::eOk) is success; anything else is a
// Yqx::ErrorStatus naming the failure.
//
// Threads: one object belongs to one thread at a time (the host uses it on
// the main thread). Distinct objects may be used on different threads; the
// shared file copy is guarded by a mutex. The profile name is process-wide.
#include <memory>

#include "YqString.h"

class CYqEdRegistry {
 public:
  CYqEdRegistry();
  ~CYqEdRegistry();
  CYqEdRegistry(const CYqEdRegistry&) = delete;
  CYqEdRegistry& operator=(const CYqEdRegistry&) = delete;

  // The profile whose file later GetCurrentProfileKeyEx calls open; "Default"
  // until set. A name is a file name: not empty, at most 200 characters, no
  // '/', no control character, not "." or "..". An invalid name is refused
  // (non-zero) and the current one stays.
  static long setCurrentProfileName(const YqString& name);
  static YqString currentProfileName();
  // Full path of the current profile's file from the present environment;
  // empty when no configuration folder can be named (HOME unusable).
  static YqString currentProfilePath();

  // Opens the current profile's root key on this object (creating the
  // profile folder when needed), replacing any key opened before. Non-zero
  // when the folder cannot be created or the file exists but is unreadable;
  // the object then has no open key.
  long GetCurrentProfileKeyEx();
  // Opens the subkey at path (relative to the key open on this object) and
  // makes it this object's key. create: make the key (and its parents) when
  // absent, which writes the file. Non-zero, with the open key unchanged,
  // when no key is open, the path is empty or has an empty component, the
  // key is absent and create is false, or the file cannot be written.
  long openSubKey(const YqString& path, bool create = true);
  // True while a key is open.
  bool isOpen() const;
  // Forgets the open key.
  void close();

  // Stored values of the open key, or defaultValue when no key is open, the
  // value is absent or cannot be read as the type.
  bool GetValueB(const YqString& name, bool defaultValue);
  YqString GetValueS(const YqString& name, const YqString& defaultValue);
  int GetValueI(const YqString& name, int defaultValue);

  // Store a value under the open key and write the file. Non-zero, with the
  // stored values unchanged, when no key is open or the file cannot be
  // written.
  long SetValueB(const YqString& name, bool value);
  long SetValueS(const YqString& name, const YqString& value);
  long SetValueI(const YqString& name, int value);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};
