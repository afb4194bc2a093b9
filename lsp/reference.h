// The language reference for hovers and completion, generated from the
// tables of docs/language.md when the server is built.
#pragma once

#include <span>
#include <string_view>

namespace lsp {

struct ReferenceEntry {
  const char* name;      // "c", "PT", "#tempo"
  const char* kind;      // "note", "command" or "directive"
  const char* syntax;    // its forms or value, as Markdown
  const char* markdown;  // the whole hover text
};

std::span<const ReferenceEntry> Reference();
const ReferenceEntry* FindReference(std::string_view name);

}  // namespace lsp
