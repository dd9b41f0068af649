#pragma once
// Test helpers: a small concrete entity, recording reactors, and a shortcut
// that adds one to a space (through the tests' builder, YqTestDrawing.h).
#include <string>
#include <vector>

#include "YqDbDatabase.h"
#include "YqDbDatabaseReactor.h"
#include "YqDbEntity.h"
#include "YqDbObjectReactor.h"

// A concrete entity with one value and a point; enough to watch data move
// through clone, undo and the open protocol.
class TestEntity : public YqDbEntity {
  YQRX_DECLARE_MEMBERS(TestEntity)
 public:
  TestEntity() = default;
  explicit TestEntity(int value) : m_value(value) {}
  TestEntity(const TestEntity&) = default;
  TestEntity& operator=(const TestEntity&) = default;

  int value() const { return m_value; }
  Yqx::ErrorStatus setValue(int v) {
    if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
    m_value = v;
    return Yqx::eOk;
  }
  TestEntity* clone() const override { return new TestEntity(*this); }

 private:
  int m_value = 0;
};

// A TestEntity that lives only in memory, as a module's marks do
// (YqDbObject.h, rule 10).
class MemoryOnlyTestEntity : public TestEntity {
 public:
  using TestEntity::TestEntity;
  bool isMemoryOnly() const override { return true; }
  MemoryOnlyTestEntity* clone() const override { return new MemoryOnlyTestEntity(*this); }
};

// Records "event:value" strings (value of the TestEntity, or -1).
struct EventLog {
  std::vector<std::string> events;
  void add(const std::string& what, const YqDbObject* obj);
  void clear() { events.clear(); }
};

class RecordingObjectReactor : public YqDbObjectReactor {
 public:
  explicit RecordingObjectReactor(EventLog& log) : m_log(log) {}
  void openedForModify(const YqDbObject* o) override { m_log.add("openedForModify", o); }
  void modified(const YqDbObject* o) override { m_log.add("modified", o); }
  void erased(const YqDbObject* o, bool erasing) override {
    m_log.add(erasing ? "erased" : "unerased", o);
  }
  void goodbye(const YqDbObject* o) override { m_log.add("goodbye", o); }
  void unappended(const YqDbObject* o) override { m_log.add("unappended", o); }

 private:
  EventLog& m_log;
};

class RecordingDbReactor : public YqDbDatabaseReactor {
 public:
  explicit RecordingDbReactor(EventLog& log) : m_log(log) {}
  void objectAppended(const YqDbDatabase*, const YqDbObject* o) override { m_log.add("db.appended", o); }
  void objectUnAppended(const YqDbDatabase*, const YqDbObject* o) override {
    m_log.add("db.unappended", o);
  }
  void objectReAppended(const YqDbDatabase*, const YqDbObject* o) override {
    m_log.add("db.reappended", o);
  }
  void objectOpenedForModify(const YqDbDatabase*, const YqDbObject* o) override {
    m_log.add("db.openedForModify", o);
  }
  void objectModified(const YqDbDatabase*, const YqDbObject* o) override { m_log.add("db.modified", o); }
  void objectErased(const YqDbDatabase*, const YqDbObject* o, bool erased) override {
    m_log.add(erased ? "db.erased" : "db.unerased", o);
  }
  void goodbye(const YqDbDatabase*) override { m_log.add("db.goodbye", nullptr); }

 private:
  EventLog& m_log;
};

// Appends a closed TestEntity with that value to model space.
YqDbObjectId addTestEntity(YqDbDatabase& db, int value, YqDbObjectId space = YqDbObjectId());
// The value of a TestEntity, read through a read-open (or -1).
int valueOf(YqDbObjectId id, bool openErased = false);
