// builtins.h - the bodies of the built-in functions, as the built-in table names them.
//
// Each takes the call's arguments (function_args.h), already checked against its signature
// (builtin_table.h) for their count and kinds, leaves its value as the newest accumulator and
// answers 0 or a code of 122 and above.
#pragma once

#include "expr/function_args.h"

// Texts and lists (fn_text.cpp).
[[nodiscard]] ResultCode FnTextLength(FunctionArgs& args);      // FN#SLEN
[[nodiscard]] ResultCode FnListPosition(FunctionArgs& args);    // FN#PARM
[[nodiscard]] ResultCode FnTextChange(FunctionArgs& args);      // FN$CHNG
[[nodiscard]] ResultCode FnCharacters(FunctionArgs& args);      // FN$CHRS
[[nodiscard]] ResultCode FnMask(FunctionArgs& args);            // FN$MASK
[[nodiscard]] ResultCode FnMid(FunctionArgs& args);             // FN$MIDS
[[nodiscard]] ResultCode FnListItem(FunctionArgs& args);        // FN$PARM
[[nodiscard]] ResultCode FnTrim(FunctionArgs& args);            // FN$TRIM
[[nodiscard]] ResultCode FnEnvelop(FunctionArgs& args);         // ENVELOP$

// Numbers, dates and times (fn_dates.cpp).
[[nodiscard]] ResultCode FnValue(FunctionArgs& args);           // FN#VALN
[[nodiscard]] ResultCode FnDate(FunctionArgs& args);            // FN$DATE
[[nodiscard]] ResultCode FnTime(FunctionArgs& args);            // TIME$

// Functions that read their own arguments (fn_control.cpp).
[[nodiscard]] ResultCode FnAccumulate(FunctionArgs& args);      // FN#ACUM
[[nodiscard]] ResultCode FnChooseNumber(FunctionArgs& args);    // CHK#
[[nodiscard]] ResultCode FnChooseText(FunctionArgs& args);      // CHK$
[[nodiscard]] ResultCode FnFieldText(FunctionArgs& args);       // FN$FLDS
[[nodiscard]] ResultCode FnMacro(FunctionArgs& args);           // MACRO$
[[nodiscard]] ResultCode FnExpressionText(FunctionArgs& args);  // EXP$
[[nodiscard]] ResultCode FnSqlChild(FunctionArgs& args);        // SQLCHILD

// The environment and the accumulator array (fn_environment.cpp).
[[nodiscard]] ResultCode FnAccumulators(FunctionArgs& args);    // _#
[[nodiscard]] ResultCode FnEnvironment(FunctionArgs& args);     // _$
[[nodiscard]] ResultCode FnEnvironOption(FunctionArgs& args);   // ENVRON$

// Sorted lists (fn_sort.cpp).
[[nodiscard]] ResultCode FnSort(FunctionArgs& args);            // SORT$

// Files, channels and procedures (fn_files.cpp).
[[nodiscard]] ResultCode FnFileLength(FunctionArgs& args);      // FN#FLEN
[[nodiscard]] ResultCode FnFileSelect(FunctionArgs& args);      // FILESEL
[[nodiscard]] ResultCode FnRead(FunctionArgs& args);            // READ$
[[nodiscard]] ResultCode FnWrite(FunctionArgs& args);           // WRITE
[[nodiscard]] ResultCode FnExecute(FunctionArgs& args);         // EXEC$

// The data-file layer (fn_data_files.cpp).
[[nodiscard]] ResultCode FnFileFind(FunctionArgs& args);        // FILEFIND
[[nodiscard]] ResultCode FnFileRelate(FunctionArgs& args);      // FILEREL
[[nodiscard]] ResultCode FnFileLocate(FunctionArgs& args);      // FILELOCATE
[[nodiscard]] ResultCode FnKeyText(FunctionArgs& args);         // KEY$
[[nodiscard]] ResultCode FnFileStatus(FunctionArgs& args);      // IER
