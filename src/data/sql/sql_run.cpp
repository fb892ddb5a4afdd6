// sql_run.cpp - a prepared statement's run with every failure's code kept.
#include "data/sql/sql_run.h"

// Carries one run of a prepared statement, from binding in parameter order to stepping, and keeps
// the first failure so that callers can chain binds and check once. The statement stays the
// caller's and must outlive the run, which resets it at both ends. After a failure nothing more is
// bound, and Step answers Failed without running the statement.
SqlRun::SqlRun(SqlConnection& connection, ResultCode prepared, SqlStatement* statement)
    : connection_(connection), statement_(prepared == 0 ? statement : nullptr), prepared_(prepared) {
  if (!statement_) {
    Keep(prepared);
    return;
  }
  statement_->Reset();
}

SqlRun::~SqlRun() {
  if (statement_) statement_->Reset();
}

void SqlRun::Keep(ResultCode code) {
  // A null statement can arrive with code 0; it becomes kSqlError, so the run still counts as
  // failed.
  if (code_ == 0) code_ = code != 0 ? code : sqlcode::kSqlError;
}

SqlRun& SqlRun::Text(std::string_view text) {
  if (code_ == 0)
    if (const ResultCode failed = statement_->BindText(next_, text)) Keep(failed);
  ++next_;
  return *this;
}

SqlRun& SqlRun::Integer(int64_t value) {
  if (code_ == 0)
    if (const ResultCode failed = statement_->BindInteger(next_, value)) Keep(failed);
  ++next_;
  return *this;
}

SqlRun& SqlRun::Value(const SqlField& field, const SqlValue& value) {
  if (code_ == 0)
    if (const ResultCode failed = ColumnBind(*statement_, next_, field, value, connection_.NumberForm())) Keep(failed);
  ++next_;
  return *this;
}

SqlStep SqlRun::Step() {
  if (code_ != 0) return SqlStep::Failed;
  const SqlStep step = statement_->Step();
  if (step == SqlStep::Failed) Keep(SqlFailureCode(connection_.LastError().failure));
  return step;
}

SqlStep SqlRun::StepOnce() {
  const SqlStep step = Step();
  if (statement_) statement_->Reset();
  return step;
}

ResultCode SqlRun::Finish() {
  while (Step() == SqlStep::Row) {
  }
  return code_;
}
