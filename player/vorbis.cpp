// The five calls of libvorbisfile that the playback library makes, the
// library opened the first time an Ogg Vorbis voice is decoded (with the two
// libraries it needs). Each call goes on to the library's own.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "runtime_library.h"

namespace {

class Vorbisfile {
 public:
  Vorbisfile() : library_("libvorbisfile.so.3") {
    if (!library_.Bind(Clear, "ov_clear") || !library_.Bind(Info, "ov_info") ||
        !library_.Bind(OpenCallbacks, "ov_open_callbacks") || !library_.Bind(PcmTotal, "ov_pcm_total") ||
        !library_.Bind(Read, "ov_read"))
      OpenCallbacks = nullptr;
  }

  // Null when the library or one of its calls is missing.
  decltype(&ov_open_callbacks) OpenCallbacks = nullptr;
  decltype(&ov_clear) Clear = nullptr;
  decltype(&ov_info) Info = nullptr;
  decltype(&ov_pcm_total) PcmTotal = nullptr;
  decltype(&ov_read) Read = nullptr;

 private:
  player::RuntimeLibrary library_;
};

const Vorbisfile& Library() {
  static const Vorbisfile library;  // opened once, by whichever thread asks first
  return library;
}

}  // namespace

extern "C" {

// Without the library no stream opens, and a voice fails to load as one
// that is not Ogg Vorbis would; the other calls follow only an open that
// succeeded.
int ov_open_callbacks(void* datasource, OggVorbis_File* vf, const char* initial, long ibytes,
                      ov_callbacks callbacks) {
  const Vorbisfile& library = Library();
  if (library.OpenCallbacks == nullptr) return OV_EFAULT;
  return library.OpenCallbacks(datasource, vf, initial, ibytes, callbacks);
}

int ov_clear(OggVorbis_File* vf) { return Library().Clear(vf); }

vorbis_info* ov_info(OggVorbis_File* vf, int link) { return Library().Info(vf, link); }

ogg_int64_t ov_pcm_total(OggVorbis_File* vf, int i) { return Library().PcmTotal(vf, i); }

long ov_read(OggVorbis_File* vf, char* buffer, int length, int bigendianp, int word, int sgned, int* bitstream) {
  return Library().Read(vf, buffer, length, bigendianp, word, sgned, bitstream);
}

}  // extern "C"
