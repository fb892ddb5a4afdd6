// pg_test_backend.h - the PostgreSQL factory of the engine tests: a fresh database on the tests'
// throwaway server for each test, dropped afterwards.
#pragma once

#include <memory>

#include "data/sql/sql_test_backend.h"

std::unique_ptr<SqlTestBackend> MakePostgresTestBackend();
