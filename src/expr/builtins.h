// builtins.h - the bodies of the built-in functions, as the built-in table names them.
//
// Each takes the call's arguments (function_args.h), already checked against its signature
// (builtin_table.h) for their count and kinds, leaves its value as the newest accumulator and
// answers 0 or a code of 122 and above.
#pragma once

#include "expr/function_args.h"

// Texts and lists (fn_text.cpp).
ResultCode FnTextLength(FunctionArgs& args);      // FN#SLEN
ResultCode FnListPosition(FunctionArgs& args);    // FN#PARM
ResultCode FnTextChange(FunctionArgs& args);      // FN$CHNG
ResultCode FnCharacters(FunctionArgs& args);      // FN$CHRS
ResultCode FnMask(FunctionArgs& args);            // FN$MASK
ResultCode FnMid(FunctionArgs& args);             // FN$MIDS
ResultCode FnListItem(FunctionArgs& args);        // FN$PARM
ResultCode FnTrim(FunctionArgs& args);            // FN$TRIM
ResultCode FnEnvelop(FunctionArgs& args);         // ENVELOP$

// Numbers, dates and times (fn_dates.cpp).
ResultCode FnValue(FunctionArgs& args);           // FN#VALN
ResultCode FnDate(FunctionArgs& args);            // FN$DATE
ResultCode FnTime(FunctionArgs& args);            // TIME$

// Functions that read their own arguments (fn_control.cpp).
ResultCode FnAccumulate(FunctionArgs& args);      // FN#ACUM
ResultCode FnChooseNumber(FunctionArgs& args);    // CHK#
ResultCode FnChooseText(FunctionArgs& args);      // CHK$
ResultCode FnFieldText(FunctionArgs& args);       // FN$FLDS
ResultCode FnMacro(FunctionArgs& args);           // MACRO$
ResultCode FnExpressionText(FunctionArgs& args);  // EXP$
ResultCode FnSqlChild(FunctionArgs& args);        // SQLCHILD

// The environment and the accumulator array (fn_environment.cpp).
ResultCode FnAccumulators(FunctionArgs& args);    // _#
ResultCode FnEnvironment(FunctionArgs& args);     // _$
ResultCode FnEnvironOption(FunctionArgs& args);   // ENVRON$

// Sorted lists (fn_sort.cpp).
ResultCode FnSort(FunctionArgs& args);            // SORT$

// Files, channels and procedures (fn_files.cpp).
ResultCode FnFileLength(FunctionArgs& args);      // FN#FLEN
ResultCode FnFileSelect(FunctionArgs& args);      // FILESEL
ResultCode FnRead(FunctionArgs& args);            // READ$
ResultCode FnWrite(FunctionArgs& args);           // WRITE
ResultCode FnExecute(FunctionArgs& args);         // EXEC$

// The data-file layer (fn_data_files.cpp).
ResultCode FnFileFind(FunctionArgs& args);        // FILEFIND
ResultCode FnFileRelate(FunctionArgs& args);      // FILEREL
ResultCode FnFileLocate(FunctionArgs& args);      // FILELOCATE
ResultCode FnKeyText(FunctionArgs& args);         // KEY$
ResultCode FnFileStatus(FunctionArgs& args);      // IER
