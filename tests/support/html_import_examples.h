// html_import_examples.h - small pages and the layout lines of screen 1 that importing each gives,
// with the demo's dictionary loaded; the library's and kestrion-cli's tests both go through them.
#pragma once

#include <string>
#include <vector>

struct HtmlImportExample {
  const char* name;
  std::string page;
  std::string lines;  // the PAN file afterwards, when it held nothing before
};

inline std::vector<HtmlImportExample> HtmlImportExamples() {
  return {
      {"text at column 1, then the field bound to NOMBRE{1} at column 9",
       "<html><body><br>Nombre: <input type=\"text\" name=\"nom\" maxlength=\"30\" value=\"NOMBRE{1}\"></body></html>",
       "\" 10 2 1Nombre:\"\r\n\" 11 2 9 1 230A\"\r\n"},
      {"a class D field of width 8, then an unbound one after it",
       "<body><input class=\"D\" maxlength=\"8\" value=\"FALTA{1}\"><input maxlength=\"5\"></body>",
       "\" 11 1 1 1 8 8D\"\r\n\" 11 1 9 0 0 5A\"\r\n"},
      {"a class in small letters", "<body><input class=\"d\" maxlength=\"8\"></body>", "\" 11 1 1 0 0 8D\"\r\n"},
      {"text before the body is not imported",
       "<html><head><title>Titulo</title></head>Antes\r\n<body>  Dentro<br>Fila 2</body>",
       "\" 10 1 1Dentro\"\r\n\" 10 2 1Fila 2\"\r\n"},
      {"an input without a value is bound to file 0, field 0", "<body><input maxlength=\"12\"></body>",
       "\" 11 1 1 0 012A\"\r\n"},
      {"a value that is no reference binds nothing", "<body><input maxlength=\"4\" value=\"hola\"></body>",
       "\" 11 1 1 0 0 4A\"\r\n"},
  };
}
