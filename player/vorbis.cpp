// The five calls of libvorbisfile that the playback library makes, opened
// the first time an Ogg Vorbis voice is decoded rather than when the program
// starts: linked, it and the two libraries it needs were loaded on every run,
// most of which only compile. Each call goes on to the library's own.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <dlfcn.h>
#include <vorbis/vorbisfile.h>

namespace {

class Vorbisfile {
 public:
  Vorbisfile() {
    // Kept open for the life of the process, as a linked library would be.
    handle_ = dlopen("libvorbisfile.so.3", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle_ == nullptr) return;
    if (!Bind(Clear, "ov_clear") || !Bind(Info, "ov_info") || !Bind(OpenCallbacks, "ov_open_callbacks") ||
        !Bind(PcmTotal, "ov_pcm_total") || !Bind(Read, "ov_read"))
      OpenCallbacks = nullptr;
  }
  Vorbisfile(const Vorbisfile&) = delete;
  Vorbisfile& operator=(const Vorbisfile&) = delete;

  // Null when the library or one of its calls is missing.
  decltype(&ov_open_callbacks) OpenCallbacks = nullptr;
  decltype(&ov_clear) Clear = nullptr;
  decltype(&ov_info) Info = nullptr;
  decltype(&ov_pcm_total) PcmTotal = nullptr;
  decltype(&ov_read) Read = nullptr;

 private:
  template <class Function>
  bool Bind(Function& function, const char* name) {
    function = reinterpret_cast<Function>(dlsym(handle_, name));
    return function != nullptr;
  }

  void* handle_ = nullptr;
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
