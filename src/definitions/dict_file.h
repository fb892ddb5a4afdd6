// dict_file.h - the dictionary files: prefix + "DICC.DAT" (files, fields, keys, relations) and
// prefix + "REL.DAT", loaded into the dictionary and written back by the structure designer.
//
// Every line starts with a two-digit number NN: 01-30 a file line (holding "*") or a field line of
// the most recent file, 31-60 a key line and 61-90 a relation line of file NN-30 or NN-60 (plus
// the offset left by an include), 91 and above ignored.
#pragma once

#include <cstddef>
#include <string_view>

#include "definitions/dictionary.h"
#include "kernel/text_ref.h"

// Items of DictFileName (files/file_types.h).
namespace dictfile {
inline constexpr uint16_t kMain = 1;      // DICC.DAT
inline constexpr uint16_t kRelations = 2; // REL.DAT
inline constexpr uint16_t kMenu = 5;      // MENU.PPN
}  // namespace dictfile

// Loads the dictionary of the application `prefix`: its DICC.DAT file, then its REL.DAT file, each
// found in the comma list of folders (FileSearch). Files with an empty folder get `defaultFolder`.
// The first failure ends the load, keeping what was read; a line that cannot be used is noted with
// the file and line number in the error detail: 147 malformed line, 168 a number that does not
// fit, 161 too many files or a field before any file, 163 a key of a file that does not exist, 151
// a relation of a file that does not exist, 129 includes nested too deep. A missing DICC.DAT gives
// 164 noted under DataFile with the detail "<name>[<folders>]"; a missing REL.DAT is no failure.
[[nodiscard]] ResultCode DictLoad(TextRef folderList, TextRef prefix, TextRef defaultFolder);

// The length of the application prefix of a dictionary file's name (no folder): what stands before
// "DICC.DAT" (any case), so "XYZDICC.DAT" is "XYZ"; a name not ending so gives its first two
// characters. Every opening of a dictionary file by name takes its prefix this way.
size_t DictPrefixLength(std::string_view fileName);

// The dictionary file of a screen set's application: the prefix that starts the set's name (its
// first two characters) followed by "DICC.DAT", in the set's folder. A new accumulator; empty for a
// name too short to hold a prefix. Whether the file is there is the caller's question.
TextRef DictFileBesideSet(TextRef set);

// The longest line the loader reads; a save refuses to write a longer one.
inline constexpr uint16_t kDictMaxLineLength = 512;

// The written forms, as new accumulators; 168 for a value that has no written form.
// File line "NN*folder*KKname": a single blank for an empty folder, two blanks for kind 0, else the
// kind in two digits (168 for a file number or kind above 99, an empty name, a "*" in the folder
// or name, or a "$" in the folder, which would read back as an include).
TextRef DictFileLine(uint16_t file, uint8_t kind, TextRef folder, TextRef name);
// Field line "NN00<    LLL>Tname" (168 for a file number above 99, a length above 999, or an empty
// name or one holding a "*", which would read back as a file line).
TextRef DictFieldLine(uint16_t file, uint16_t length, char type, TextRef name);
// Key line "NN<SSSSLLL...>" with NN = 30 + file and one group per segment, starts 1-based (168 for
// a file above 30, a segment count outside 1-5, a start above 9998 or a length above 999).
TextRef DictKeyLine(uint16_t file, const DictKeyRec& key, uint32_t segmentCount);

// The REL.DAT that goes with a dictionary file: the same folder, the first two characters of the
// file's name, then "REL.DAT" (as the loader names it). A new accumulator.
TextRef DictRelationFileFor(TextRef dictPath);

// Writes the dictionary to `path` so that loading it again gives the same dictionary: for each
// file its file line (with its folder and kind) and one line per field, and the key lines of the
// keys read from dictionary lines or added while editing. Default keys are not written (the loader
// gives them again), nor keys read from REL.DAT, nor relation texts: those stay in REL.DAT.
// REL.DAT numbers files by position, so when files were inserted or deleted since it was read (or
// the dictionary is saved elsewhere) its lines are written again beside the saved file
// (DictRelationFileFor), each key and relation line renumbered to follow its file and the lines of
// deleted files dropped; an unchanged numbering leaves REL.DAT untouched, byte for byte.
// Lines end in CR LF. Each new file replaces the old one only when every line of both was written.
// 0, 168 from the line forms or for a line longer than the loader reads, or the write failure; a
// line that cannot be written names the dictionary or REL.DAT file and, for a field, the file and
// field in the error detail.
[[nodiscard]] ResultCode DictSave(TextRef path);
