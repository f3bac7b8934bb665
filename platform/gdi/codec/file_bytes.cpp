/*
 * Loads a whole regular file into a byte vector and turns each failure it detects into a
 * DecodeError that names the path. The checks run from the kind of file to its size to the read
 * itself, so the buffer is allocated only once the size is within maxBytes.
 */
#include <fstream>
#include <system_error>

#include "platform/gdi/codec/image.h"

namespace gdi::codec {

std::variant<std::vector<std::uint8_t>, DecodeError> ReadFileBytes(
    const std::filesystem::path& path, std::uint64_t maxBytes) {
  namespace fs = std::filesystem;
  const std::string name = "\"" + path.string() + "\"";
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // Tested before ec, because a missing path can set ec too and would then get the general
  // message.
  if (status.type() == fs::file_type::not_found) {
    return DecodeError{"the file " + name + " does not exist"};
  }
  if (ec) return DecodeError{"cannot read " + name + ": " + ec.message()};
  if (fs::is_directory(status)) return DecodeError{name + " is a folder, not a file"};
  // Devices and pipes have no size to check against the cap.
  if (!fs::is_regular_file(status)) return DecodeError{name + " is not a regular file"};
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return DecodeError{"cannot read " + name + ": " + ec.message()};
  if (size > maxBytes) {
    return DecodeError{"the file " + name + " is too large (" + std::to_string(size) +
                       " bytes, at most " + std::to_string(maxBytes) + ")"};
  }

  std::ifstream in(path, std::ios::binary);
  if (!in) return DecodeError{"cannot open the file " + name};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  // A file that shrank since it was measured is refused here; an empty one passes with 0 of 0
  // bytes.
  if (static_cast<std::uintmax_t>(in.gcount()) != size) {
    return DecodeError{"cannot read the whole file " + name};
  }
  return bytes;
}

}  // namespace gdi::codec
