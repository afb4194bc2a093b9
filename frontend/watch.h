// Telling when files are saved, through inotify: each file's folder is
// watched, so that a save that writes a new file and renames it over the old
// one counts as well as one that writes in place.
#pragma once

#include <string>
#include <vector>

namespace frontend {

class Watcher {
 public:
  Watcher();  // Valid() tells whether the system watches files
  ~Watcher();
  Watcher(const Watcher&) = delete;
  Watcher& operator=(const Watcher&) = delete;

  bool Valid() const { return fd_ >= 0; }
  // Watches these files too from now on: a file once watched stays watched,
  // so that a song read while an editor was still writing it loses none of
  // its voices. Returns false when the folder of the first cannot be watched.
  bool Watch(const std::vector<std::string>& files);
  // Whether one of the files was saved since the last call, waiting up to
  // `milliseconds` for one (0: not at all).
  bool Saved(int milliseconds);

 private:
  struct Folder {
    int descriptor;
    std::string path;
    std::vector<std::string> names;  // the files of it watched
  };
  int fd_ = -1;
  std::vector<Folder> folders_;
};

}  // namespace frontend
