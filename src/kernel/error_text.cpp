// error_text.cpp - the name tables of codes and modules, and the texts built from them.
#include "kernel/error_text.h"

#include <algorithm>
#include <iterator>

#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/messages.h"
#include "kernel/pool.h"

namespace {

// Turns result codes into texts for the user. Constant tables give the names of codes and modules,
// while the message catalog and the error detail give the changing parts. CodeText and ErrorText
// both go through ComposeNow, which resolves the code, gathers the parts, composes them and leaves
// one pool text. The composer itself reads no state besides the tables, so its result depends on
// the code, the parts and the form asked for.
constexpr TextRef kUndefined = "Indefinido"_t;

// Names of codes 122 to 185; an empty entry has no name.
constexpr TextRef kCodeNames[] = {
    "Cancelado por el usuario"_t, "Expresion Nula"_t, "Aviso Indefinido"_t, "Tipo Atipico"_t,
    "Datos incorrectos"_t, "No hay datos"_t, "Tipos Incompatibles"_t, "Fallo de loop"_t,
    "Disco (I/O)"_t, "Fichero I/O"_t, "Ejecuci\xF3n de Procedimiento"_t, "PRCSTCKERROR"_t,
    "TRANSUPERROR"_t, "VARHANDLERROR"_t, "de Lectura"_t, "de Escritura"_t,
    "de Apertura"_t, "de Red"_t, "BADEXPRESION"_t, "Interno"_t,
    "FARHEAPINIERR"_t, "de Entorno de Pantalla"_t, "INDEXCMDERROR"_t, "OUTOFMEMORY"_t,
    "STRINGTOOLONG"_t, "SINTAXERROR"_t, "FEATUREREMOVED"_t, "DIMSTRUCERROR"_t,
    "BADSTRINGTYPE"_t, "BADFILENUMBER"_t, "FORMATFAILURE"_t, "STRCONCATERR"_t,
    "MEMORYALLOCERR"_t, "EXPCALCERROR"_t, "LOADSTRERROR"_t, "VARNAMEERROR"_t,
    "BADCOMMANDLINE"_t, "STROUTBOUND"_t, "MEMTESTERROR"_t, "FILEOUTBOUND"_t,
    "SQLERROR"_t, "de Datos"_t, "Fichero no encontrado"_t, "Fichero Existente"_t,
    "Apertura de Ficheros"_t, "CHILDEXECERROR"_t, "DATAOUTBOUND"_t, "FILENOTINIT"_t,
    "COMMONCTLERROR"_t, "DEVICETIMEOUT"_t, "DEVICEIOERROR"_t, "SYSTEMCMDERROR"_t,
    "Chequeo de usuario"_t, "Permiso denegado"_t, "StructMemError"_t, "ScreenStructErr"_t,
    "Memory Leaks"_t, "Windows Control Error"_t, "Memory Overflow"_t, "Variable ScreenField"_t,
    ""_t, "Datos Existentes"_t, "Solamente Acceso Local"_t, "Soporte Grafico Insuficiente"_t,
};
constexpr ResultCode kFirstNamedCode = 122;
// Names are found by position alone, so a dropped or added entry would shift every later name;
// this holds the table to 185 - 122 + 1 = 64 entries.
static_assert(std::size(kCodeNames) == 185 - kFirstNamedCode + 1);

// Names of modules 1 to 22.
constexpr TextRef kModuleNames[] = {
    "STRINGINIT"_t, "STRINGASSIGN"_t, "STRCONCAT"_t, "VARNMASSIGN"_t, "SQLCONNECT"_t,
    "SQLEXEC"_t, "EXEC_COMPILER"_t, "Malloc-MemAcums"_t, "ExecRunTime"_t, "VarStruct"_t,
    "ExpExec"_t, "Sort"_t, "BufferFld"_t, "DynStrings"_t, "StructFuncs"_t,
    "FormatStrings"_t, "Streams"_t, "DataFile"_t, "LocalLists"_t, "Screens"_t,
    "Devices"_t, "HtmlScan"_t,
};

constexpr ResultCode kLastWarning = 120;

}  // namespace

TextRef ErrorName(ResultCode code) {
  // The range test comes before the subtraction, which for a code below 122 would give an index
  // outside the table. Code 145 gives index 23, OUTOFMEMORY; code 182 gives index 60, whose empty
  // entry reads as kUndefined.
  if (code < kFirstNamedCode || code >= kFirstNamedCode + std::size(kCodeNames)) return kUndefined;
  const TextRef name = kCodeNames[code - kFirstNamedCode];
  return name.len ? name : kUndefined;
}

TextRef ErrorModuleName(ErrorModule module) {
  const auto number = static_cast<uint16_t>(module);
  // Module numbers start at 1, so 14 reads entry 13, DynStrings, and 0 gives the empty text.
  return number >= 1 && number <= std::size(kModuleNames) ? kModuleNames[number - 1] : ""_t;
}

ResultCode ErrorCodeResolve(ResultCode code) {
  if (code != kNone) return code;
  const ResultCode noted = ErrorLast().code;
  return noted ? noted : kNone;
}

ErrorTextParts ErrorTextPartsNow() {
  ErrorTextParts parts;
  parts.success = MsgText("0005"_t).view();
  parts.warning = MsgText("0008"_t).view();
  parts.errorPrefix = MsgText("0009"_t).view();
  parts.moduleName = ErrorModuleName(ErrorLast().module).view();
  // Taken last and copied: a message lookup may load a module and move the table's texts.
  // The detail as shown: paths in the system's form, control bytes escaped.
  const std::string shown = ErrorDetailShown();
  // The detail is a local string that ends with this function, so the view must point to a pool
  // copy. The length is capped first, since the cast to 16 bits would wrap a longer one.
  parts.detail = AcumPush(TextRef(shown.data(), static_cast<uint16_t>(std::min(shown.size(), kMaxTextLength)))).view();
  return parts;
}

// The order of the tests matters: 0 must be taken before the warning range, and kBadData with a
// detail shows only that detail, even in the error form. With errorForm, code 145, module
// DynStrings and detail "A.TXT" give the prefix, then "OUTOFMEMORY(DynStrings): A.TXT".
std::string ErrorTextCompose(ResultCode code, const ErrorTextParts& parts, bool errorForm) {
  const std::string_view name = ErrorName(code).view();
  if (code == rc::kOk) return std::string(parts.success);
  if (code <= kLastWarning) return std::string(parts.warning);
  if (code == rc::kOwnMessage) return std::string(parts.detail.empty() ? kUndefined.view() : parts.detail);
  if (code == rc::kBadData && !parts.detail.empty()) return std::string(parts.detail);
  if (code < rc::kFirstError || !errorForm) return std::string(name);
  std::string text(parts.errorPrefix);
  text.append(name);
  if (!parts.moduleName.empty()) text.append("(").append(parts.moduleName).append(")");
  if (!parts.detail.empty()) text.append(": ").append(parts.detail);
  return text;
}

namespace {

TextRef ComposeNow(ResultCode code, bool errorForm) {
  // The mark is taken before the parts are pushed, so AcumKeep can drop them all and keep just the
  // result; the composed string owns its characters and outlives them.
  const uint16_t mark = AcumMark();
  const std::string text = ErrorTextCompose(ErrorCodeResolve(code), ErrorTextPartsNow(), errorForm);
  const size_t length = std::min(text.size(), kMaxTextLength);
  return AcumKeep(mark, TextRef(text.data(), static_cast<uint16_t>(length)));
}

}  // namespace

TextRef CodeText(ResultCode code) { return ComposeNow(code, false); }

TextRef ErrorText(ResultCode code) { return ComposeNow(code, true); }
