// file_types.h - the definition file types and the data dictionary's file names.
//
// Definition files are classified by extension through one list, numbered from 1:
// 1 PPN, 2 PAN, 3 STP, 4 DAT, 5 DAT, 6 PDC, 7 PRX, 8 ZRA, 9 PMT, 10 PDF, 11 TXT, 12 PDI, 13 HLP, 14 CFG.
#pragma once

#include "kernel/text_ref.h"

// "PPN,PAN,STP,DAT,DAT,PDC,PRX,ZRA,PMT,PDF,TXT,PDI,HLP,CFG"
TextRef FileTypeList();
// The extension of file type n (a view); the empty text for a number outside the list.
TextRef FileTypeExtension(uint16_t type);

// The prefix (two characters) followed by item n (1-5) of "DICC.DAT,REL.DAT,RELUP.DAT,RELUPSQL.DAT,MENU.PPN";
// a new accumulator.
TextRef DictFileName(TextRef prefix, uint16_t item);
