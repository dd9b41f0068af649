/*
 * Checks the table that maps DXF group codes to value types. Every range end must give its type
 * and count as a group code. Codes in the gaps, and codes outside all ranges, must not count as
 * group codes and must read as String. binaryValueSize must give the byte widths of the fixed-size
 * types and 0 for String and Binary.
 */
#include "DxfGroupCodeType.h"

#include <gtest/gtest.h>

namespace yqdxf {
namespace {

// A group code paired with the value type expected for it.
struct CodeType {
  int code;
  DxfValueType type;
};

class GroupCodeTypeTest : public testing::TestWithParam<CodeType> {};

// Code 105 reads as Handle although 100 and 102 read as String, so single codes must be matched as
// well as ranges.
TEST_P(GroupCodeTypeTest, MatchesTheDxfTable) {
  EXPECT_EQ(dxfValueType(GetParam().code), GetParam().type) << "code " << GetParam().code;
  EXPECT_TRUE(isDxfGroupCode(GetParam().code));
}

// Both ends of every range of the table.
INSTANTIATE_TEST_SUITE_P(
    RangeEnds, GroupCodeTypeTest,
    testing::Values(
        CodeType{0, DxfValueType::String}, CodeType{9, DxfValueType::String},
        CodeType{10, DxfValueType::Double}, CodeType{59, DxfValueType::Double},
        CodeType{60, DxfValueType::Int16}, CodeType{79, DxfValueType::Int16},
        CodeType{90, DxfValueType::Int32}, CodeType{99, DxfValueType::Int32},
        CodeType{100, DxfValueType::String}, CodeType{102, DxfValueType::String},
        CodeType{105, DxfValueType::Handle}, CodeType{110, DxfValueType::Double},
        CodeType{149, DxfValueType::Double}, CodeType{160, DxfValueType::Int64},
        CodeType{169, DxfValueType::Int64}, CodeType{170, DxfValueType::Int16},
        CodeType{179, DxfValueType::Int16}, CodeType{210, DxfValueType::Double},
        CodeType{239, DxfValueType::Double}, CodeType{270, DxfValueType::Int16},
        CodeType{289, DxfValueType::Int16}, CodeType{290, DxfValueType::Bool},
        CodeType{299, DxfValueType::Bool}, CodeType{300, DxfValueType::String},
        CodeType{309, DxfValueType::String}, CodeType{310, DxfValueType::Binary},
        CodeType{319, DxfValueType::Binary}, CodeType{320, DxfValueType::Handle},
        CodeType{369, DxfValueType::Handle}, CodeType{370, DxfValueType::Int16},
        CodeType{389, DxfValueType::Int16}, CodeType{390, DxfValueType::Handle},
        CodeType{399, DxfValueType::Handle}, CodeType{400, DxfValueType::Int16},
        CodeType{409, DxfValueType::Int16}, CodeType{410, DxfValueType::String},
        CodeType{419, DxfValueType::String}, CodeType{420, DxfValueType::Int32},
        CodeType{429, DxfValueType::Int32}, CodeType{430, DxfValueType::String},
        CodeType{439, DxfValueType::String}, CodeType{440, DxfValueType::Int32},
        CodeType{459, DxfValueType::Int32}, CodeType{460, DxfValueType::Double},
        CodeType{469, DxfValueType::Double}, CodeType{470, DxfValueType::String},
        CodeType{479, DxfValueType::String}, CodeType{480, DxfValueType::Handle},
        CodeType{481, DxfValueType::Handle}, CodeType{999, DxfValueType::String},
        CodeType{1000, DxfValueType::String}, CodeType{1003, DxfValueType::String},
        CodeType{1004, DxfValueType::Binary}, CodeType{1005, DxfValueType::String},
        CodeType{1009, DxfValueType::String}, CodeType{1010, DxfValueType::Double},
        CodeType{1059, DxfValueType::Double}, CodeType{1060, DxfValueType::Int16},
        CodeType{1070, DxfValueType::Int16}, CodeType{1071, DxfValueType::Int32}));

TEST(GroupCodeType, CodesOutsideTheTableAreNotGroupCodesAndReadAsStrings) {
  // Each code lies just outside a range or in a gap, such as 80..89, 103..104, 106..109, 150..159,
  // 180..209, 240..269 and 482..998, or beyond 1071 or below 0.
  for (int code : {-1, 80, 89, 103, 104, 106, 109, 150, 159, 180, 209, 240, 269, 482, 998, 1072,
                   5000, 65535}) {
    EXPECT_FALSE(isDxfGroupCode(code)) << code;
    EXPECT_EQ(dxfValueType(code), DxfValueType::String) << code;
  }
}

// The widths in bytes of each value type in binary DXF: 8 for Double and Int64, 4 for Int32, 2 for
// Int16, 1 for Bool, and 0 for String and Binary.
TEST(GroupCodeType, BinarySizesOfFixedSizeTypes) {
  EXPECT_EQ(binaryValueSize(DxfValueType::Double), 8);
  EXPECT_EQ(binaryValueSize(DxfValueType::Int16), 2);
  EXPECT_EQ(binaryValueSize(DxfValueType::Int32), 4);
  EXPECT_EQ(binaryValueSize(DxfValueType::Int64), 8);
  EXPECT_EQ(binaryValueSize(DxfValueType::Bool), 1);
  EXPECT_EQ(binaryValueSize(DxfValueType::String), 0);
  EXPECT_EQ(binaryValueSize(DxfValueType::Binary), 0);
}

}  // namespace
}  // namespace yqdxf
