/* quavert: compiles MML text into pxtone Collage project files (.ptcop).
 *
 * Two interfaces:
 * - quavert_compile and its result: a compile in memory, with positions,
 *   notes and messages in Japanese or English, in code page 932 or UTF-8.
 *   Everything one compile made is in its result; compiles on different
 *   threads may run at the same time.
 * - the four exports QuavertCompile, QuavertGetErrorMessage,
 *   QuavertGetVersionString and QuavertSetErrorMessageOptions: compile into
 *   a file and read back the Japanese log of the last compile, through
 *   process-wide state; their calls must not overlap. Their texts are
 *   NUL-terminated code page 932 (Shift_JIS) byte strings.
 *
 * The library starts no thread and changes no process-wide state: no
 * locale, umask, signal, environment or working folder. */
#ifndef QUAVERT_H
#define QUAVERT_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define QUAVERT_API __declspec(dllexport)
#else
#define QUAVERT_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Results of QuavertCompile. */
enum {
  crOk = 0,           /* compiled and written */
  crCompileError = 1, /* the source or the build raised an error; no file written */
  crSaveError = 2     /* built, but the file could not be written */
};

/* Bits of QuavertSetErrorMessageOptions: each set bit suppresses one kind of log line. */
enum {
  emoSuppressBanner = 1,
  emoSuppressDirectiveEcho = 2,
  emoSuppressOutputNotice = 4,
  emoSuppressElapsedTime = 8
};

/* Compiles mmlText into outputFileName with its extension replaced by ".ptcop".
 * A null mmlText is an empty source; a null outputFileName an empty name. */
QUAVERT_API int32_t QuavertCompile(const char* outputFileName, const char* mmlText);

/* Copy the message log (lines ended by CR LF) / the version text into buffer:
 * at most maxChars bytes of text, then a NUL, so buffer needs maxChars + 1 bytes.
 * A null buffer or a negative maxChars writes nothing. */
QUAVERT_API void QuavertGetErrorMessage(char* buffer, int32_t maxChars);
QUAVERT_API void QuavertGetVersionString(char* buffer, int32_t maxChars);

/* Stores the option bits for every later compile. */
QUAVERT_API void QuavertSetErrorMessageOptions(int32_t options);

/* ---- The interface for tools ---- */

typedef struct quavert_result quavert_result;              /* opaque: everything one compile made */
enum { QUAVERT_JAPANESE = 0, QUAVERT_ENGLISH = 1 };        /* quavert_options.language */
enum { QUAVERT_CP932 = 0, QUAVERT_UTF8 = 1 };              /* quavert_options.encoding */
enum { QUAVERT_HINT = 0, QUAVERT_ERROR = 1 };              /* quavert_diagnostic.severity */

/* Supplies the bytes of the voice file `name` (as the text writes it, in the
 * options' encoding): 1 with *data and *size set, 0 when there is no such
 * voice. The bytes must stay valid until quavert_compile returns. */
typedef int (*quavert_voice_reader)(void* context, const char* name,
                                    const unsigned char** data, size_t* size);

typedef struct quavert_options {
  int language;                  /* of the messages */
  int encoding;                  /* of the text, of the names in it, and of the messages given back */
  int suppress;                  /* the option bits of QuavertSetErrorMessageOptions, for the log */
  const char* folder;            /* the song's folder: voices are looked for there after their names as written (from the current folder) and before the search folders; NULL: none */
  quavert_voice_reader read_voice;   /* NULL: voices are found on disk as QuavertCompile finds them */
  void* context;                 /* handed to read_voice */
} quavert_options;

typedef struct quavert_diagnostic {
  int severity;                  /* QUAVERT_HINT or QUAVERT_ERROR */
  int line, column;              /* 1-based; the column counts characters of the text as given */
  size_t offset, length;         /* in bytes of the text as given */
  const char* message;           /* the message alone, without "[エラー]" and the line */
} quavert_diagnostic;

typedef struct quavert_note {
  int unit; int32_t clock, length, key; int velocity;   /* length: the sounding length (gate) */
  int line, column; size_t offset;                      /* the note's letter in the text */
} quavert_note;

typedef struct quavert_song {
  int32_t timebase; int beats; float tempo;
  int32_t loop_clock, end_clock, last_clock;            /* last_clock: where the last note ends */
} quavert_song;

/* Compiles size bytes of text (NULs included) in memory; nothing is written.
 * NULL options: the defaults (Japanese, code page 932, no suppression, no
 * folder, voices found on disk). Never NULL but when memory runs out. */
QUAVERT_API quavert_result* quavert_compile(const char* text, size_t size, const quavert_options* options);
QUAVERT_API int quavert_result_status(const quavert_result*);       /* 0 made a project, 1 an error */
QUAVERT_API const unsigned char* quavert_result_project(const quavert_result*, size_t* size);   /* NULL after an error */
QUAVERT_API size_t quavert_result_diagnostic_count(const quavert_result*);
QUAVERT_API const quavert_diagnostic* quavert_result_diagnostic(const quavert_result*, size_t index);
QUAVERT_API size_t quavert_result_note_count(const quavert_result*);
QUAVERT_API const quavert_note* quavert_result_note(const quavert_result*, size_t index);
QUAVERT_API const quavert_song* quavert_result_song(const quavert_result*);
QUAVERT_API const char* quavert_result_log(const quavert_result*);  /* this compile's whole log, lines ended by CR LF */
/* The song's title as written (whole, not cut to the project's 16 bytes). */
QUAVERT_API const char* quavert_result_title(const quavert_result*);
/* The units the project holds (the highest unit with an event, plus one) and
 * each one's name as the project holds it ("unit00" unless named); NULL for
 * a unit past them. */
QUAVERT_API int quavert_result_unit_count(const quavert_result*);
QUAVERT_API const char* quavert_result_unit_name(const quavert_result*, int unit);
QUAVERT_API void quavert_result_free(quavert_result*);

/* The project's file name for a source's name, by the rule of QuavertCompile:
 * the extension replaced by ".ptcop". The name is walked by whole characters
 * of the encoding. Writes at most size - 1 bytes and a NUL into buffer
 * (nothing when buffer is NULL or size 0); returns the whole name's length. */
QUAVERT_API size_t quavert_project_name(const char* source_name, int encoding, char* buffer, size_t size);

/* Saves the result's project atomically as `path` (a name for the system,
 * bytes as given): into a temporary file beside it, renamed over it, with the
 * mode of the file it replaces or of a new file. Adds the log's output line,
 * naming the file as `shown` (in the result's encoding; NULL: path), before
 * its elapsed-time line, which then counts the save too. Returns 0 when
 * saved, 2 when the file could not be written (with its log line), 1 when
 * the result has no project. */
QUAVERT_API int quavert_result_save(quavert_result*, const char* path, const char* shown);

#ifdef __cplusplus
}
#endif

#endif
