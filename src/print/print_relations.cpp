// print_relations.cpp - the dictionary's relation texts read as field equalities between files.
#include "print/print_relations.h"

#include <string>
#include <string_view>

#include "definitions/dictionary.h"
#include "kernel/pool.h"
#include "print/print_template.h"
#include "print/print_text.h"

namespace {

// Adds the equality `item` ("A{x}=B{y}") to `links` when it joins `file` and `from`.
void AddWhenJoining(std::string_view item, uint16_t file, uint16_t from, std::vector<FieldLink>& links) {
  const size_t equals = item.find('=');
  if (equals == std::string_view::npos) return;
  uint16_t leftFile = 0, leftField = 0, rightFile = 0, rightField = 0;
  if (!PrintFieldOf(PrintTrim(item.substr(0, equals)), leftFile, leftField)) return;
  if (!PrintFieldOf(PrintTrim(item.substr(equals + 1)), rightFile, rightField)) return;
  // The pair is turned so that the field of `file` comes first: with `file` 5 and `from` 3,
  // "A{3}=B{5}" gives B's number as `field` and A's as `otherField`.
  if (leftFile == file && rightFile == from) links.push_back({leftField, rightField});
  else if (leftFile == from && rightFile == file) links.push_back({rightField, leftField});
}

}  // namespace

std::vector<FieldLink> RelationLink(uint16_t file, uint16_t from) {
  std::vector<FieldLink> links;
  if (file == from) return links;
  // Either file's text may hold the equality, so both are read; one that stands in both is listed
  // twice.
  for (const uint16_t owner : {file, from}) {
    PoolScope scope;
    const std::string text(DictRelationText(owner).view());
    // With `<=` an empty text or the piece after a last ":" is still passed on, and dropped for
    // want of "=". For "X:Y" the pieces start at 0 and 2, and start 4 ends the loop.
    for (size_t start = 0; start <= text.size();) {
      size_t end = text.find(':', start);
      if (end == std::string::npos) end = text.size();
      AddWhenJoining(std::string_view(text).substr(start, end - start), file, from, links);
      start = end + 1;
    }
  }
  return links;
}
