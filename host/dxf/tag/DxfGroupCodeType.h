#pragma once
// Value types of DXF group codes.
//
// The ranges follow the DXF reference table "Group code value types":
//
//   code        type     | code        type     | code        type
//   0-9         String   | 290-299     Bool     | 440-449     Int32
//   10-59       Double   | 300-309     String   | 450-459     Int32
//   60-79       Int16    | 310-319     Binary   | 460-469     Double
//   90-99       Int32    | 320-369     Handle   | 470-479     String
//   100-102     String   | 370-389     Int16    | 480-481     Handle
//   105         Handle   | 390-399     Handle   | 999         String (comment)
//   110-149     Double   | 400-409     Int16    | 1000-1009   String, 1004 Binary
//   160-169     Int64    | 410-419     String   | 1010-1059   Double
//   170-179     Int16    | 420-429     Int32    | 1060-1070   Int16
//   210-239     Double   | 430-439     String   | 1071        Int32
//   270-289     Int16    |                      |
//
// Every other code is not a DXF group code. In ASCII files such a code is still
// read (its value is a line, kept as a string); in binary files its value has no
// known length, so the reader rejects it.
//
// Binary DXF stores each type as: String and Handle NUL-terminated bytes;
// Double 8 bytes, Int16 2, Int32 4, Int64 8 (all little endian); Bool 1 byte;
// Binary one length byte followed by that many bytes.

namespace yqdxf {

enum class DxfValueType { String, Double, Int16, Int32, Int64, Bool, Handle, Binary };

// Type of `code`'s value; String for codes outside the table.
DxfValueType dxfValueType(int code);

// True if `code` is listed in the table above.
bool isDxfGroupCode(int code);

// True for Int16, Int32, Int64 and Bool.
bool isIntegerType(DxfValueType type);

// Size of a fixed-size value in binary DXF (Double 8, Int16 2, Int32 4, Int64 8,
// Bool 1); 0 for String, Handle and Binary.
int binaryValueSize(DxfValueType type);

// "String", "Double", ... for messages.
const char* valueTypeName(DxfValueType type);

}  // namespace yqdxf
