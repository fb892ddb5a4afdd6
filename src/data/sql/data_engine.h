// data_engine.h - the data-file engine over an SQL database (any SqlConnection backend).
//
// Each data file is a table (see data_layout.h). A file has a record buffer, a current record (its
// row number and the column values as they were read: the previous image), a current key and a
// position in that key's order. Operations answer 0, the statuses 2 (not found, or past an end),
// 6 (duplicate key) and 7 (the record changed or went since it was read), or an error code with
// the failure noted. Every change is one statement, committed when its answer is given.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/data_files.h"
#include "data/sql/data_layout.h"
#include "data/sql/data_statements.h"
#include "data/sql/data_values.h"
#include "data/sql/sql_run.h"
#include "data/sql_connection.h"
#include "kernel/result_codes.h"

// Movement codes of the command words that are operations rather than moves (DataFileCommand).
namespace operation {
inline constexpr uint16_t kNew = 0x101;     // NEW: a blank buffer, no current record
inline constexpr uint16_t kReload = 0x104;  // RLD: the current record read again
inline constexpr uint16_t kFind = 0x107;    // FND: find the buffer's current key
inline constexpr uint16_t kSave = 0x108;    // SVE
inline constexpr uint16_t kInsert = 0x109;  // INS
}  // namespace operation

// Rows read ahead by a walk with next or previous.
inline constexpr int kReadAheadRows = 128;

class SqlDataEngine final : public DataFileEngine {
 public:
  // Reads the file layouts from the database's meta tables and takes the connection.
  [[nodiscard]] static ResultCode Open(std::unique_ptr<SqlConnection> connection, std::unique_ptr<SqlDataEngine>& engine);

  ResultCode BufferFldPut(uint16_t file, uint16_t field, TextRef text) override;
  ResultCode BufferFldPutExp(TextRef reference, TextRef value) override;
  ResultCode BufferKeySet(uint16_t file, uint16_t key) override;
  ResultCode DataFileCounter(uint16_t file, uint32_t& records) override;
  ResultCode DataFileDelete(uint16_t file) override;
  ResultCode DataFileFind(uint16_t file, uint16_t key, TextRef keyText) override;
  ResultCode DataFileInsert(uint16_t file) override;
  ResultCode DataFileMove(uint16_t file, uint16_t movement) override;
  ResultCode DataFileMoveExt(uint16_t file, uint16_t movement, TextRef keyText) override;
  ResultCode DataFileSelect(TextRef name) override;
  ResultCode DataFileRelUpdate(uint16_t file, int16_t a, int16_t b, uint16_t mode, TextRef rest) override;
  TextRef DataFileKeyText(uint16_t file, uint16_t key, uint16_t field) override;
  uint16_t DataFileCurrentKey(uint16_t file) override;
  uint16_t DataFileByName(TextRef name) override;
  uint16_t DataFileCommand(TextRef command) override;
  TextRef DataFileSearchKey(TextRef key) override { return key; }
  uint16_t DataFileCount() override { return static_cast<uint16_t>(files_.size()); }
  uint16_t DataFileStatus(uint16_t file) override;
  uint16_t DataFileLevel() override { return kEngineLevel; }
  TextRef BufferFldGet(TextRef reference) override;
  char BufferFldType(TextRef reference) override;

  // Saves the buffer over the current record (SVE).
  [[nodiscard]] ResultCode DataFileSave(uint16_t file);
  // The file's record buffer (Windows-1252, the record length).
  const std::string* RecordBuffer(uint16_t file) const;
  SqlConnection& connection() { return *connection_; }

  static constexpr uint16_t kEngineLevel = 1;

 private:
  struct Row {
    int64_t row = 0;
    std::vector<SqlValue> values;
    std::string key;  // the current key's column (UTF-8)
  };
  struct FileState {
    SqlFileLayout layout;
    std::string table;  // quoted
    std::string buffer;
    std::optional<int64_t> currentRow;
    std::vector<SqlValue> previous;  // the current record's columns as read
    uint16_t currentKey = 1;
    bool positioned = false;  // false: next gives the first record, previous the last
    std::string positionKey;  // the key column at the position (UTF-8)
    int64_t positionRow = 0;  // 0: before every row of that key
    std::string searchKey;    // the last key text found (Windows-1252)
    ResultCode status = 0;
    std::vector<Row> ahead;  // rows read ahead in `aheadMovement`'s direction, next one last
    uint16_t aheadMovement = 0;
    std::map<std::pair<DataStatement, uint16_t>, std::unique_ptr<SqlStatement>> statements;
  };

  explicit SqlDataEngine(std::unique_ptr<SqlConnection> connection) : connection_(std::move(connection)) {}
  FileState* State(uint16_t file);
  [[nodiscard]] ResultCode NoFile(uint16_t file);
  // A run of the file's statement (for `key`'s order), prepared on first use.
  SqlRun Run(FileState& state, DataStatement statement, uint16_t key);
  // A run's failure noted with the file's name: a failed prepare under SqlExec, the rest under
  // DataFile.
  [[nodiscard]] ResultCode Failure(FileState& state, const SqlRun& run);
  void Take(FileState& state, Row&& row);
  [[nodiscard]] ResultCode Fetch(FileState& state, SqlRun& run, std::vector<Row>& rows);
  [[nodiscard]] ResultCode Move(FileState& state, uint16_t movement);
  // The buffer just written as row `rowNumber` becomes the current record. 0.
  [[nodiscard]] ResultCode Written(FileState& state, int64_t rowNumber);
  [[nodiscard]] ResultCode Insert(FileState& state);
  [[nodiscard]] ResultCode Save(FileState& state);
  [[nodiscard]] ResultCode Delete(FileState& state);
  [[nodiscard]] ResultCode Find(FileState& state, uint16_t key, const std::string& keyText);
  [[nodiscard]] ResultCode Changed(FileState& state, std::string_view operation);
  // Binds the buffer's field and key columns next; 0 or the record's failure (answered).
  [[nodiscard]] ResultCode BindRecord(FileState& state, SqlRun& run);
  // Binds the previous image next: the current row number and the columns as read.
  void BindPrevious(const FileState& state, SqlRun& run);
  // The field of a reference "NAME{FILE}": 0, 161 when no open file has that number or name, 147
  // when the file has no such field. FieldLookup quietly, FieldOf with the failure noted.
  [[nodiscard]] ResultCode FieldLookup(TextRef reference, uint16_t& file, uint16_t& field);
  [[nodiscard]] ResultCode FieldOf(TextRef reference, uint16_t& file, uint16_t& field);
  ResultCode Answer(FileState& state, ResultCode answer) { return state.status = answer; }

  std::unique_ptr<SqlConnection> connection_;
  std::vector<FileState> files_;
};
