// file_types.cpp - the file type list and the dictionary's file names.
#include "files/file_types.h"

#include "kernel/text.h"

TextRef FileTypeList() { return "PPN,PAN,STP,DAT,DAT,PDC,PRX,ZRA,PMT,PDF,TXT,PDI,HLP,CFG"_t; }

TextRef FileTypeExtension(uint16_t type) {
  if (type == 0) return StrMid(FileTypeList(), 0, 0);
  return StrItem(FileTypeList(), ',', type);
}

TextRef DictFileName(TextRef prefix, uint16_t item) {
  return StrConcat(prefix, StrItem("DICC.DAT,REL.DAT,RELUP.DAT,RELUPSQL.DAT,MENU.PPN"_t, ',', item));
}
