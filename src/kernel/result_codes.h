// result_codes.h - the numbered result codes and the modules that note them.
//
// 0 is success, 1-120 warnings, 121 the caller's own message, 122-127 named conditions,
// 128 and above errors. Names and texts of the codes live with the message catalog.
#pragma once

#include "kernel/text_ref.h"

namespace rc {
inline constexpr ResultCode kOk = 0;
// The HTML scanner's page or output file could not be opened (warnings).
inline constexpr ResultCode kScanInputNotOpened = 66;
inline constexpr ResultCode kScanOutputNotOpened = 67;
inline constexpr ResultCode kOwnMessage = 121;
inline constexpr ResultCode kCancelled = 122;
inline constexpr ResultCode kNullExpression = 123;
inline constexpr ResultCode kUndefinedWarning = 124;
inline constexpr ResultCode kAtypical = 125;
inline constexpr ResultCode kBadData = 126;
inline constexpr ResultCode kNoData = 127;
inline constexpr ResultCode kFirstError = 128;
inline constexpr ResultCode kIncompatibleTypes = 128;
inline constexpr ResultCode kLoopFailure = 129;
inline constexpr ResultCode kDiskIo = 130;
inline constexpr ResultCode kFileIo = 131;
inline constexpr ResultCode kProcedureRun = 132;
inline constexpr ResultCode kReadError = 136;
inline constexpr ResultCode kWriteError = 137;
inline constexpr ResultCode kOpenError = 138;
inline constexpr ResultCode kBadExpression = 140;
inline constexpr ResultCode kInternal = 141;
inline constexpr ResultCode kOutOfMemory = 145;
inline constexpr ResultCode kStringTooLong = 146;
inline constexpr ResultCode kSyntaxError = 147;
inline constexpr ResultCode kFeatureRemoved = 148;
inline constexpr ResultCode kDimStructError = 149;
// A name (of a file, folder or variable) holding a character the runtime's code page cannot hold.
inline constexpr ResultCode kBadStringType = 150;
inline constexpr ResultCode kBadFileNumber = 151;
inline constexpr ResultCode kStrConcatErr = 153;
inline constexpr ResultCode kMemoryAllocErr = 154;
inline constexpr ResultCode kExpCalcError = 155;
inline constexpr ResultCode kLoadStrError = 156;
inline constexpr ResultCode kVarNameError = 157;
inline constexpr ResultCode kBadCommandLine = 158;
inline constexpr ResultCode kStrOutBound = 159;
inline constexpr ResultCode kMemTestError = 160;
inline constexpr ResultCode kFileOutBound = 161;
inline constexpr ResultCode kDataError = 163;
inline constexpr ResultCode kFileNotFound = 164;
inline constexpr ResultCode kFileExists = 165;
inline constexpr ResultCode kFileOpening = 166;
inline constexpr ResultCode kChildExecError = 167;
inline constexpr ResultCode kDataOutBound = 168;
inline constexpr ResultCode kPermissionDenied = 175;
inline constexpr ResultCode kStructMemError = 176;
inline constexpr ResultCode kScreenStructErr = 177;
inline constexpr ResultCode kMemoryLeaks = 178;
inline constexpr ResultCode kMemoryOverflow = 180;
inline constexpr ResultCode kScreenFieldVar = 181;
}  // namespace rc

// The parts of the runtime that note errors (the module field of the last-error record).
enum class ErrorModule : uint16_t {
  None = 0,
  StringInit = 1,
  StringAssign = 2,
  StrConcat = 3,
  VarNmAssign = 4,
  SqlConnect = 5,
  SqlExec = 6,
  ExecCompiler = 7,
  MallocMemAcums = 8,
  ExecRunTime = 9,
  VarStruct = 10,
  ExpExec = 11,
  Sort = 12,
  BufferFld = 13,
  DynStrings = 14,
  StructFuncs = 15,
  FormatStrings = 16,
  Streams = 17,
  DataFile = 18,
  LocalLists = 19,
  Screens = 20,
  Devices = 21,
  HtmlScan = 22,
};
