// sql_run.h - one run of a prepared statement: its parameters bound in order, its rows stepped,
// and the code of the first failure of its prepare, a bind or a step kept.
//
// After a failure nothing more is bound and Step answers Failed without running, so a caller
// checks once, at the end; code() is never 0 once anything failed, whatever the backend recorded.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/sql/data_layout.h"
#include "data/sql/data_values.h"
#include "data/sql_connection.h"
#include "kernel/result_codes.h"

class SqlRun {
 public:
  // A run of `statement`, which a prepare answered `prepared` for (0: ready). The statement is
  // made ready to run again; parameters are numbered from 1.
  SqlRun(SqlConnection& connection, ResultCode prepared, SqlStatement* statement);
  // The statement is made ready for its next run.
  ~SqlRun();
  SqlRun(const SqlRun&) = delete;
  SqlRun& operator=(const SqlRun&) = delete;

  // The next parameter.
  SqlRun& Text(std::string_view text);
  SqlRun& Integer(int64_t value);
  // A field's column value, in the form the backend keeps it (ColumnBind).
  SqlRun& Value(const SqlField& field, const SqlValue& value);

  // Runs the statement (first call) or moves to its next row; Failed after any failure.
  [[nodiscard]] SqlStep Step();
  // One step, after which the statement is made ready again (a row's columns are then gone): for
  // a statement whose answer is whether it gave a row.
  [[nodiscard]] SqlStep StepOnce();
  // Steps to the end, rows unread: 0 or the failure's code.
  [[nodiscard]] ResultCode Finish();

  // 0, or the code of the first failure.
  [[nodiscard]] ResultCode code() const { return code_; }
  // The code to answer for a run that did not give what it should: its failure's, or 162 when
  // every call succeeded (a statement that gave no row where it must).
  [[nodiscard]] ResultCode failure() const { return code_ != 0 ? code_ : sqlcode::kSqlError; }
  // Whether that failure was the prepare's (the statement's text), not the run's.
  [[nodiscard]] bool prepareFailed() const { return statement_ == nullptr || prepared_ != 0; }
  // The statement, for reading the row a Step answered.
  SqlStatement& statement() { return *statement_; }

 private:
  // Keeps the first failure: a call's code, or (a code of 0 for a call that failed) 162.
  void Keep(ResultCode code);

  SqlConnection& connection_;
  SqlStatement* statement_;
  ResultCode prepared_;
  int next_ = 1;
  ResultCode code_ = 0;
};
