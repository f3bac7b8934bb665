#include <fstream>
#include <system_error>

#include "platform/gdi/codec/image.h"

namespace gdi::codec {

std::optional<DecodeError> ReadFileInto(const std::filesystem::path& path, const ByteTarget& target,
                                        std::uint64_t maxBytes) {
  namespace fs = std::filesystem;
  const std::string name = "\"" + path.string() + "\"";
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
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
  std::uint8_t* bytes = target(static_cast<std::size_t>(size));
  if (!bytes) return DecodeError{"no memory for the file " + name};
  in.read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(size));
  if (static_cast<std::uintmax_t>(in.gcount()) != size) {
    return DecodeError{"cannot read the whole file " + name};
  }
  return std::nullopt;
}

std::variant<std::vector<std::uint8_t>, DecodeError> ReadFileBytes(
    const std::filesystem::path& path, std::uint64_t maxBytes) {
  std::vector<std::uint8_t> bytes;
  const auto error = ReadFileInto(
      path,
      [&](std::size_t size) {
        bytes.resize(size);
        return bytes.data();
      },
      maxBytes);
  if (error) return *error;
  return bytes;
}

}  // namespace gdi::codec
