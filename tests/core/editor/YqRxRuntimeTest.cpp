// Runtime classes made by modules, the abort hook and the system registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "YqDbEntity.h"
#include "YqDbLine.h"
#include "YqEdCommandStack.h"
#include "YqEditor.h"
#include "YqRxDictionary.h"
#include "YqRxDynamicLinker.h"
#include "YqRxRuntime.h"

namespace {

// Searches a fresh copy of the list of classes made by modules, in creation order.
bool isModuleClass(const YqRxClass* cls) {
  const std::vector<YqRxClass*> all = yqrxModuleClasses();
  return std::find(all.begin(), all.end(), cls) != all.end();
}

// Deletes the classes a test made, whatever happens in the test.
class RuntimeClassTest : public ::testing::Test {
 protected:
  // Every class made through here is deleted in TearDown, even when an ASSERT ends the test early.
  YqRxClass* make(YqStringView name, YqStringView parent) {
    return keep(newYqRxClass(name, parent));
  }
  YqRxClass* keep(YqRxClass* cls) {
    // A null answer is not kept, so TearDown never deletes a class that was refused.
    if (cls) m_made.push_back(cls);
    return cls;
  }
  void TearDown() override {
    for (YqRxClass* cls : m_made) deleteYqRxClass(cls);
  }

 private:
  std::vector<YqRxClass*> m_made;
};

TEST_F(RuntimeClassTest, ANewClassIsFoundByNameWithItsParentAndDetails) {
  // Any function giving a YqRxObject can serve; create() calls it, which is how a dictionary comes
  // out below.
  YqRxObject* (*ctor)() = []() -> YqRxObject* { return new YqRxDictionary; };
  YqRxClass* cls = keep(
      newYqRxClass(u"YqTestRuntimeWidget", u"YqDbEntity", 3, ctor, u"TESTWIDGET", u"YqTestApp"));
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(yqrxFindYqRxClass(u"YqTestRuntimeWidget"), cls);
  EXPECT_EQ(cls->name(), u"YqTestRuntimeWidget");
  EXPECT_EQ(cls->myParent(), YqDbEntity::desc());
  EXPECT_TRUE(cls->isDerivedFrom(YqDbObject::desc()));
  EXPECT_EQ(cls->proxyFlags(), 3);
  EXPECT_EQ(cls->dxfName(), u"TESTWIDGET");
  EXPECT_EQ(cls->appName(), u"YqTestApp");
  // Owns the made object so it is freed when the test ends.
  std::unique_ptr<YqRxObject> made(cls->create());
  EXPECT_NE(YqRxDictionary::cast(made.get()), nullptr);
  EXPECT_TRUE(isModuleClass(cls));
}

TEST_F(RuntimeClassTest, AnUnknownParentMakesTheClassAChildOfYqRxObject) {
  // The parent name matches no class, so the class is made under YqRxObject instead.
  YqRxClass* cls = make(u"YqTestOrphan", u"AcDbNoSuchParentClass");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->myParent(), YqRxObject::desc());
  // With no constructor, create() answers null.
  EXPECT_EQ(cls->create(), nullptr);  // no constructor given: abstract
}

TEST_F(RuntimeClassTest, ClassesAreListedInCreationOrder) {
  YqRxClass* first = make(u"YqTestOrderA", u"YqRxObject");
  YqRxClass* second = make(u"YqTestOrderB", u"YqTestOrderA");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->myParent(), first);
  // Found later in the list means made later: second was made after first.
  const std::vector<YqRxClass*> all = yqrxModuleClasses();
  const auto a = std::find(all.begin(), all.end(), first);
  const auto b = std::find(all.begin(), all.end(), second);
  ASSERT_NE(a, all.end());
  ASSERT_NE(b, all.end());
  EXPECT_LT(a, b);
}

struct RefusedName {
  const char* why;
  std::u16string name;
};
void PrintTo(const RefusedName& c, std::ostream* os) { *os << c.why; }

class RefusedClassNames : public RuntimeClassTest,
                          public ::testing::WithParamInterface<RefusedName> {};

TEST_P(RefusedClassNames, AnswerNullAndChangeNothing) {
  // Built-in classes enter the dictionary on the first use of their desc().
  ASSERT_NE(YqDbLine::desc(), nullptr);
  // Makes a module class so the first case has a taken name to try.
  ASSERT_NE(make(u"YqTestTaken", u"YqRxObject"), nullptr);
  // Whatever the name finds now must still be found after the refused call.
  YqRxClass* const before = yqrxFindYqRxClass(GetParam().name);
  const size_t count = yqrxModuleClasses().size();
  EXPECT_EQ(newYqRxClass(GetParam().name, u"YqRxObject"), nullptr);
  EXPECT_EQ(yqrxFindYqRxClass(GetParam().name), before);
  EXPECT_EQ(yqrxModuleClasses().size(), count);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedClassNames,
                         ::testing::Values(RefusedName{"module_class_taken", u"YqTestTaken"},
                                           RefusedName{"builtin_class_taken", u"YqDbLine"},
                                           RefusedName{"empty_name", u""}),
                         [](const ::testing::TestParamInfo<RefusedName>& info) {
                           return std::string(info.param.why);
                         });

TEST_F(RuntimeClassTest, ADeletedClassIsGoneAndItsNameCanBeUsedAgain) {
  // Not kept by the fixture, as the test deletes it itself.
  YqRxClass* first = newYqRxClass(u"YqTestReborn", u"YqRxObject");
  ASSERT_NE(first, nullptr);
  deleteYqRxClass(first);
  EXPECT_EQ(yqrxFindYqRxClass(u"YqTestReborn"), nullptr);
  EXPECT_FALSE(isModuleClass(first));
  // The retired descriptor stays readable for objects that outlive it.
  EXPECT_EQ(first->name(), u"YqTestReborn");
  deleteYqRxClass(first);  // a second delete is ignored

  // The same name is made again under a different parent, and the lookup finds the new class.
  YqRxClass* second = make(u"YqTestReborn", u"YqDbEntity");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(yqrxFindYqRxClass(u"YqTestReborn"), second);
  EXPECT_EQ(second->myParent(), YqDbEntity::desc());
}

TEST_F(RuntimeClassTest, DeletingABuiltinClassIsIgnored) {
  YqRxClass* line = YqDbLine::desc();
  // Neither a built-in class nor a null pointer is deleted.
  deleteYqRxClass(line);
  deleteYqRxClass(nullptr);
  EXPECT_EQ(yqrxFindYqRxClass(u"YqDbLine"), line);
  YqDbLine probe;
  // A fresh line still reports itself as an entity, so the class tree is intact.
  EXPECT_TRUE(probe.isKindOf(YqDbEntity::desc()));
}

// The abort handler must not return into the broken caller. These tests
// throw from it: the throw unwinds out of yqrx_abort to the test, which
// proves the call never reached the process abort.
struct AbortThrown {
  std::string message;
};
// A null message becomes an empty string.
void throwingHandler(const char* message) { throw AbortThrown{message ? message : ""}; }

TEST(RxAbort, CallsTheInstalledHandlerWithTheMessage) {
  // The previous handler is returned, so it can be put back at the end; putting it back also
  // returns throwingHandler, which proves it was installed.
  const YqRxAbortHandler old = yqrxSetAbortHandler(throwingHandler);
  std::string seen;
  try {
    yqrx_abort("class YqTestX cannot be registered");
  } catch (const AbortThrown& e) {
    seen = e.message;
  }
  EXPECT_EQ(seen, "class YqTestX cannot be registered");
  EXPECT_EQ(yqrxSetAbortHandler(old), throwingHandler);
}

TEST(RxAbortDeathTest, WithoutAHandlerPrintsTheMessageAndAborts) {
  const YqRxAbortHandler old = yqrxSetAbortHandler(nullptr);
  // With no handler the message goes out with the "yqhost: fatal: " prefix and the process aborts;
  // EXPECT_DEATH runs the call in a child process, so the handler is restored here.
  EXPECT_DEATH(yqrx_abort("module state is broken"), "yqhost: fatal: module state is broken");
  yqrxSetAbortHandler(old);
}

TEST(SystemRegistry, NamesTheHostServices) {
  YqRxDictionary* reg = yqrxSysRegistry();
  ASSERT_NE(reg, nullptr);
  EXPECT_EQ(YqEditor::cast(reg->at(u"YqEditor")), YqEditor::instance());
  EXPECT_EQ(YqRxDynamicLinker::cast(reg->at(u"DynamicLinker")), YqRxDynamicLinker::instance());
  EXPECT_EQ(YqEdCommandStack::cast(reg->at(u"ACRX_REGISTERED_COMMANDS")),
            YqEdCommandStack::instance());
  // Keys are exact.
  EXPECT_EQ(reg->at(u"yqeditor"), nullptr);
  EXPECT_EQ(reg->at(u"NoSuchService"), nullptr);
  // The services are not of each other's classes.
  EXPECT_EQ(YqEditor::cast(reg->at(u"DynamicLinker")), nullptr);
}

TEST(RxDictionary, PutReplaceAndRemoveAnswerThePreviousObject) {
  YqRxDictionary dict;
  YqRxDictionary a, b;
  // atPut answers whatever the key held before: null the first time, then a.
  EXPECT_EQ(dict.atPut(u"k", &a), nullptr);
  EXPECT_EQ(dict.atPut(u"k", &b), &a);
  EXPECT_EQ(dict.at(u"k"), &b);
  EXPECT_EQ(dict.at(u"K"), nullptr);
  // remove answers the object it took out, and null once the key is gone.
  EXPECT_EQ(dict.remove(u"k"), &b);
  EXPECT_EQ(dict.remove(u"k"), nullptr);
  EXPECT_EQ(dict.at(u"k"), nullptr);
}

}  // namespace
