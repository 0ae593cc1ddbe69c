#pragma once
// What the metafile reader writes on its standard output: "PICT", the width
// and height (32 bits, little-endian) and the ARGB32 premultiplied rows; or
// "FAIL" and the cause in UTF-8. It reads the file's bytes on standard input.

#include <cstdint>

namespace pictures::reader {

inline constexpr char kPicture[] = "PICT";
inline constexpr char kFailure[] = "FAIL";
inline constexpr int kTagSize = 4;
inline constexpr int kHeaderSize = kTagSize + 8;

}  // namespace pictures::reader
