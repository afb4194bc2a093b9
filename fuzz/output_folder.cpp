// The fuzz targets that compile work in a fresh folder of their own, where
// the library writes its project files.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/quavert-fuzz-XXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) {
    std::perror("quavert fuzz: output folder");
    abort();
  }
  return 0;
}
