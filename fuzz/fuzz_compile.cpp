// Feeds arbitrary bytes to both interfaces as an MML text: QuavertCompile,
// and quavert_compile in either encoding and language, with voices found on
// disk or given by a reader (the bytes of a small voice, or none). The
// program's folder holds a small "voice" folder, so "#voice" lines can find
// real files.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "quavert/quavert.h"

namespace {

// Gives every name the same made-up pxtone voice, except names that start
// with 'x', which are not there.
int ReadVoice(void*, const char* name, const unsigned char** data, size_t* size) {
  static const unsigned char kVoice[] = "PTVOICE-\xCF\x17\x32\x01" "made-up voice";
  if (name[0] == 'x') return 0;
  *data = kVoice;
  *size = sizeof kVoice - 1;
  return 1;
}

// Every accessor, every field read, so that the sanitizers see each.
void Inspect(const quavert_result* r) {
  if (r == nullptr) abort();
  const int status = quavert_result_status(r);
  size_t size = 0;
  const unsigned char* project = quavert_result_project(r, &size);
  if ((status == 0) != (project != nullptr)) abort();
  volatile unsigned sum = 0;
  for (size_t i = 0; i < size; ++i) sum = sum + project[i];
  for (size_t i = 0; i < quavert_result_diagnostic_count(r); ++i) {
    const quavert_diagnostic* d = quavert_result_diagnostic(r, i);
    if (d->line < 1 || d->column < 1 || std::strlen(d->message) == 0) abort();
  }
  for (size_t i = 0; i < quavert_result_note_count(r); ++i) {
    const quavert_note* n = quavert_result_note(r, i);
    if (n->line < 1 || n->column < 1 || n->unit < 0 || n->unit >= 50) abort();
  }
  const quavert_song* song = quavert_result_song(r);
  sum = sum + static_cast<unsigned>(song->timebase);
  sum = sum + static_cast<unsigned>(std::strlen(quavert_result_log(r)) + std::strlen(quavert_result_title(r)));
  for (int u = 0; u < quavert_result_unit_count(r); ++u)
    if (quavert_result_unit_name(r, u) == nullptr) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A C caller's text ends at its first NUL, as this copy's does.
  const std::string text(reinterpret_cast<const char*>(data), size);
  QuavertSetErrorMessageOptions(static_cast<int32_t>(size & 15));
  const int32_t result = QuavertCompile("out.mml", text.c_str());
  if (result < 0 || result > 2) abort();
  char log[256];
  QuavertGetErrorMessage(log, sizeof log - 1);

  // The tools' interface takes every byte, NULs included.
  const int variant = size > 0 ? data[0] & 3 : 0;
  const quavert_options options{variant & 1, variant >> 1, static_cast<int>(size & 15), nullptr,
                                (size & 16) != 0 ? ReadVoice : nullptr, nullptr};
  quavert_result* r = quavert_compile(text.data(), text.size(), &options);
  Inspect(r);
  quavert_result_free(r);
  return 0;
}
