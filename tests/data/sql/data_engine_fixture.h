// data_engine_fixture.h - the engine test fixture: a dictionary of two files made into tables on
// the backend under test, the engine over it, and helpers that put, read and walk records.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/sql/data_engine.h"
#include "data/sql/data_schema.h"
#include "data/sql/sql_test_backend.h"
#include "support/kernel_fixture.h"

// File 2's name: quotes and SQL in a name must stay a name.
inline constexpr const char* kOddFileName = "x\"; drop table clientes; --";

class DataEngineTest : public KernelTest, public ::testing::WithParamInterface<SqlTestBackendMaker> {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Clients 00010 Ana, 00020 Pedro, 00030 Luis (file 1: CODIGO A5, NOMBRE A20, SALDO 2-decimal
  // number of 10, ALTA date; key 1 CODIGO, key 2 NOMBRE, key 3 first letter of NOMBRE + CODIGO 2-5).
  void FillClients();
  // The fields laid into a new buffer, then inserted: the insert's answer or the first failure.
  ResultCode Put(uint16_t file, const std::vector<std::string>& values, SqlDataEngine* engine = nullptr);
  ResultCode PutField(uint16_t file, uint16_t field, const std::string& value);
  // A field of the record buffer without its blanks at either end.
  std::string Field(uint16_t file, uint16_t field, SqlDataEngine* engine = nullptr);
  std::string OtherField(uint16_t file, uint16_t field) { return Field(file, field, other_.get()); }
  // Field 1 of each record from `first` then `step` until 2.
  std::vector<std::string> Walk(uint16_t file, uint16_t first, uint16_t step, SqlDataEngine* engine = nullptr);
  uint32_t Count(uint16_t file);
  // The tables made again from the dictionary as it is now, on a connection of its own: the
  // answer of SchemaCreate (or of LayoutsFromDictionary when that fails).
  ResultCode RemakeTables(SchemaCut cut = SchemaCut::kRefuse);
  // A second engine on a connection of its own to the same database.
  void OpenOther();
  static std::string Code(int n);

  std::unique_ptr<SqlTestBackend> backend_;
  std::unique_ptr<SqlDataEngine> engine_;
  std::unique_ptr<SqlDataEngine> other_;
};
