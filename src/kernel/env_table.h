// env_table.h - the environment table: numbered groups of text slots packed into one block.
//
// 39 groups (0-36 stacks, 37-38 queues) share 2048 slots and one 65535-byte block that holds the
// slot count of every group, the length of every slot, then all slot texts back to back in flat
// order (by group, then slot). Every text read from the table points into that block and is valid
// only until the next EnvSet, EnvDelete, EnvPush or EnvPop: copy it to the pool to keep it longer.
#pragma once

#include "kernel/text_ref.h"

inline constexpr uint16_t kEnvGroups = 39;
inline constexpr uint16_t kEnvSlots = 2048;
inline constexpr uint32_t kEnvBufferSize = 65535;
inline constexpr uint32_t kEnvTextRoom = kEnvBufferSize - (kEnvGroups + kEnvSlots) * 2;  // 61361
// Groups from here on are queues: their current slot is slot 0.
inline constexpr uint16_t kEnvFirstQueue = 37;
// EnvCount of this number answers the total of the work groups 30 to 38.
inline constexpr uint16_t kEnvWorkGroups = 39;

// Well-known slots.
namespace env {
inline constexpr uint16_t kAppGroup = 0;       // group 0: the application environment
inline constexpr uint16_t kDateTexts = 0;      // (0,0) month names and long-date template
inline constexpr uint16_t kCommandLine = 1;    // (0,1) COMMANDLINE
inline constexpr uint16_t kApName = 2;         // (0,2) APNAME
inline constexpr uint16_t kApDescrip = 3;      // (0,3) APDESCRIP
inline constexpr uint16_t kLangModule = 4;     // (0,4) LANGMODULE
inline constexpr uint16_t kDocPath = 5;        // (0,5) DOCPATH: the application folder
inline constexpr uint16_t kDataPath = 6;       // (0,6) DATAPATH: the documents folder
inline constexpr uint16_t kHelpPath = 7;       // (0,7) HELPPATH
inline constexpr uint16_t kFunctionNames = 8;  // (0,8) built-in function names, NUL-separated
inline constexpr uint16_t kDatabase = 11;      // (0,11) host,dbname,user,password
inline constexpr uint16_t kMessageGroup = 9;   // group 9: messages and errors
inline constexpr uint16_t kModuleTexts = 2;    // (9,2) texts of the loaded language modules
inline constexpr uint16_t kErrorDetail = 9;    // (9,9) the error detail
inline constexpr uint16_t kLineQueue = 37;     // group 37: lines read from a file
}  // namespace env

// Creates the block table and pool when they are not up yet (MemInit), then a fresh, empty table.
// 0, or 145 when no block is had.
[[nodiscard]] ResultCode EnvInit();

// Stores a copy of `text` (which may point into the table) in the slot; a slot at or beyond the
// group's count first extends the group with empty slots. 0, the text's own code, or 159 when the
// slot is out of range or the table is full (the table is then unchanged).
[[nodiscard]] ResultCode EnvSet(uint16_t group, uint16_t slot, TextRef text);

// View of the slot's text; the empty text for a slot or group that does not exist (never a failure).
TextRef EnvGet(uint16_t group, uint16_t slot);

// Removes the slot; later slots of the group move down by one. A group with no slots: nothing
// happens. A slot at or beyond the count: the group is first extended up to it, then it is removed.
[[nodiscard]] ResultCode EnvDelete(uint16_t group, uint16_t slot);

// The flat index of (group, slot); 0xFFFF when the group is 39 or above or the index is not below
// 2048 (with `note`, code 159 is noted under DynStrings).
uint16_t EnvIndex(uint16_t group, uint16_t slot, bool note);

// The group's slot count; kEnvWorkGroups answers the total of groups 30 to 38.
uint16_t EnvCount(uint16_t group);

// EnvSet at slot = count.
[[nodiscard]] ResultCode EnvPush(uint16_t group, TextRef text);

// The current slot: the last one for stacks, slot 0 for queues (groups 37 and 38).
TextRef EnvTop(uint16_t group);

// Deletes the current slot.
[[nodiscard]] ResultCode EnvPop(uint16_t group);

// Pops until the group has at most n slots; the last pop's code (0 when none was needed).
[[nodiscard]] ResultCode EnvTrimTo(uint16_t group, uint16_t n);

// The text with every %NAME% replaced by its value (COMMANDLINE, APNAME, APDESCRIP, LANGMODULE,
// DOCPATH, DATAPATH, HELPPATH, DATABASE_HOST, DATABASE_DBNAME, DATABASE_USER, DATABASE_PASSW;
// any other name by the empty text). An empty pair "%%" ends the expansion, leaving the rest as
// written. Values holding references are expanded by later passes; at most kEnvExpandPasses passes
// insert a non-empty value, so a value that refers to itself ends the expansion instead of looping.
// The result is a new accumulator.
inline constexpr uint16_t kEnvExpandPasses = 64;
TextRef EnvExpand(TextRef text);

// The shut-down check: when the newest live block is not the table's, answers that block's owner
// and frees nothing. Otherwise frees the table, then the pool, then checks once more with force and
// answers the owner of anything that was still left (0 when nothing was).
uint16_t EnvShutdown();

// True while the table exists.
bool EnvReady();

// Change stamps, for readers that keep something derived from a group (such as an index over it):
// a group's stamp changes with every change of the group, and every group gets a new one when a
// table is made, so an equal stamp means the group still holds what it held. Stamps are never
// handed out twice in a process. EnvGeneration is the stamp the current table was made with.
// Both answer 0 while no table exists.
uint64_t EnvGroupStamp(uint16_t group);
uint64_t EnvGeneration();
