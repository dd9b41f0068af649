// A drawing read by our reader knows whether it changed since it was read or
// last saved: edits make it modified, undo back to the saved state makes it
// unmodified, redo away modified again; a change made with undo recording
// off counts until the next save.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DxfIoTestUtil.h"
#include "DxfReader.h"
#include "YqDbDatabase.h"
#include "YqDbText.h"

namespace yqdxf::iotest {
namespace {

std::unique_ptr<YqDbDatabase> readMarks() {
  DxfError err;
  auto db = readDxfFile(fixture("marks.dxf").string(), &err);
  EXPECT_TRUE(db) << err.describe();
  return db;
}

// The TEXT "会议室 A101" of marks.dxf.
YqDbObjectId roomText(const YqDbDatabase& db) {
  for (YqDbObjectId id : entitiesOf(db, db.modelSpaceId())) {
    YqDbObjectPointer<YqDbText> text(id, YqDb::kForRead);
    if (text && text->textString() == u"会议室 A101") return id;
  }
  return {};
}

void edit(YqDbObjectId id, int n) {
  YqDbObjectPointer<YqDbText> text(id, YqDb::kForWrite);
  ASSERT_TRUE(text);
  ASSERT_EQ(text->setTextString(u"会议室 " + yq::fromUtf8(std::to_string(n))), Yqx::eOk);
}

// One step of a case and whether the drawing is modified after it:
//   E  an edit (a step of its own)     U  undo       R  redo
//   S  a save (the saving code's mark) O  an edit with undo recording off
//   C  the undo steps forgotten
struct Case {
  const char* name;
  const char* steps;
  const char* modified;  // after each step: 1 modified, 0 not
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ModifiedState : public ::testing::TestWithParam<Case> {};

TEST_P(ModifiedState, FollowsEditsUndoRedoAndSaves) {
  const Case& c = GetParam();
  std::unique_ptr<YqDbDatabase> db = readMarks();
  ASSERT_TRUE(db);
  const YqDbObjectId text = roomText(*db);
  ASSERT_TRUE(text.isValid());
  EXPECT_FALSE(db->isModified()) << "as read";
  const std::string steps = c.steps, expected = c.modified;
  ASSERT_EQ(steps.size(), expected.size());
  int edits = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    switch (steps[i]) {
      case 'E': edit(text, ++edits); break;
      case 'U': ASSERT_EQ(db->undo(), Yqx::eOk) << i; break;
      case 'R': ASSERT_EQ(db->redo(), Yqx::eOk) << i; break;
      case 'S': db->markSaved(); break;
      case 'C': db->clearUndo(); break;
      case 'O':
        db->setUndoRecording(false);
        edit(text, ++edits);
        db->setUndoRecording(true);
        break;
    }
    EXPECT_EQ(db->isModified(), expected[i] == '1') << "after step " << i + 1 << " (" << steps[i] << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ModifiedState,
    ::testing::Values(Case{"edit_then_undo_back_to_the_file", "EU", "10"},
                      Case{"redo_away_from_it", "EUR", "101"},
                      Case{"two_edits_need_two_undos", "EEUU", "1110"},
                      Case{"saved_state_is_the_newest_step_at_the_save", "ESURU", "10101"},
                      Case{"undo_past_the_save_then_a_new_edit", "ESUEU", "10111"},
                      Case{"the_saved_step_redone_is_saved_again", "ESUR", "1010"},
                      Case{"forgetting_the_steps_keeps_the_state", "ESCE", "1001"},
                      Case{"forgetting_unsaved_steps_keeps_the_change", "EC", "11"},
                      Case{"unrecorded_edit_counts_until_a_save", "OEUS", "1110"},
                      Case{"unrecorded_edit_then_undo_of_a_later_one", "SOEU", "0111"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yqdxf::iotest
