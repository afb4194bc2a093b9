/*
 * Watches files for saves through one non-blocking inotify descriptor and a list of watched
 * folders, each holding the file names in it that matter. Watch adds each file's folder to the
 * descriptor and records the file's name. Saved waits on the descriptor, reads every pending
 * event, and reports whether any event named a recorded file in its folder.
 */
#include "watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace frontend {

Watcher::Watcher() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

Watcher::~Watcher() {
  if (fd_ >= 0) close(fd_);
}

bool Watcher::Watch(const std::vector<std::string>& files) {
  bool ok = true;
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string& file = files[i];
    const size_t slash = file.rfind('/');
    // A bare name lives in the current folder and "/x" in the root: "song.mml" watches ".", and
    // "/a/b.mml" watches "/a".
    const std::string path = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    // Written in place (closed after writing), or renamed into place. A
    // folder watched already keeps its watch and its events.
    const int descriptor = inotify_add_watch(fd_, path.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
    if (descriptor < 0) {
      // Only a failure for the first file makes the result false; later failures are skipped.
      ok = ok && i > 0;  // only the source's own folder must be watched
      continue;
    }
    // inotify gives the same descriptor for a folder added again, so the existing entry is found
    // and only the name is added.
    auto folder = std::find_if(folders_.begin(), folders_.end(), [&](const Folder& f) { return f.descriptor == descriptor; });
    if (folder == folders_.end()) folder = folders_.insert(folders_.end(), Folder{descriptor, path, {}});
    if (std::find(folder->names.begin(), folder->names.end(), name) == folder->names.end()) folder->names.push_back(name);
  }
  return ok;
}

bool Watcher::Saved(int milliseconds) {
  if (fd_ < 0) return false;
  pollfd p{fd_, POLLIN, 0};
  if (poll(&p, 1, milliseconds) <= 0) return false;
  bool saved = false;
  alignas(inotify_event) char buffer[8192];
  for (;;) {
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    // The descriptor is non-blocking, so reading ends once the queue is empty; draining it means
    // the next call waits only for new saves.
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      // Each event is its header plus len bytes of NUL-padded name, and the next event starts
      // right after.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      // An event with no name concerns the folder itself, not a file in it.
      if (event->len == 0) continue;
      const std::string name(event->name);
      for (const Folder& folder : folders_)
        if (folder.descriptor == event->wd && std::find(folder.names.begin(), folder.names.end(), name) != folder.names.end())
          saved = true;
    }
  }
  return saved;
}

}  // namespace frontend
