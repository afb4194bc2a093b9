// The version text. The build defines it from the project's version.
#pragma once

#ifndef QUAVERT_VERSION
#error "QUAVERT_VERSION is defined by the build"
#endif

namespace quavert {

inline constexpr char kVersion[] = QUAVERT_VERSION;

}  // namespace quavert
