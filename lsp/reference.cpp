/*
 * Exposes the generated table kReference and finds an entry by exact name with a linear scan,
 * returning nullptr when no entry matches.
 */
#include "reference.h"

#include "reference_table.h"

namespace lsp {

std::span<const ReferenceEntry> Reference() { return kReference; }

const ReferenceEntry* FindReference(std::string_view name) {
  for (const ReferenceEntry& entry : kReference)
    if (name == entry.name) return &entry;
  return nullptr;
}

}  // namespace lsp
