// Format by content, dispatch, and reading files with their errors.
#include <unistd.h>

#include <fstream>

#include "codec_fixtures.h"

namespace {

using codec_test::Buffer;
using codec_test::ErrorOf;
using gdi::codec::Format;
using gdi::codec::Sniff;

// Checks that the format of a picture is told from its first bytes, that decoding goes to the
// matching reader, and that files are read whole or refused with a telling message. Sniff is
// tested alone on short byte strings; DecodeAny is then judged by a real picture and by the prefix
// each reader puts on its errors. ReadFileBytes runs against a temporary folder that is removed at
// the end.
TEST(Sniff, RecognisesMagicBytes) {
  struct Case {
    Buffer bytes;
    Format format;
  };
  const Case cases[] = {
      {{'B', 'M', 0, 0}, Format::Bmp},
      {{0, 0, 1, 0, 1, 0}, Format::Ico},
      {{0, 0, 1, 0, 0, 0}, Format::Unknown},  // an icon directory without images
      {{0, 0, 2, 0, 1, 0}, Format::Unknown},  // a cursor
      {{'G', 'I', 'F', '8', '7', 'a'}, Format::Gif},
      {{'G', 'I', 'F', '8', '9', 'a', 0}, Format::Gif},
      {{'G', 'I', 'F', '8', '8', 'a'}, Format::Unknown},
      {{0xFF, 0xD8, 0xFF, 0xE0}, Format::Jpeg},
      {{0xFF, 0xD8}, Format::Unknown},
      {{'B'}, Format::Unknown},
      {{}, Format::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(Sniff(c.bytes), c.format) << testing::PrintToString(c.bytes);
}

TEST(DecodeAny, DispatchesByContent) {
  // PLAN_TESTDATA must be defined by the build as a string path, and the sample picture must exist
  // under it.
  const std::filesystem::path suite = std::filesystem::path(PLAN_TESTDATA) / "bmpsuite";
  const auto image = codec_test::ExpectImage(gdi::codec::DecodeAny(codec_test::ReadAll(suite / "g/pal8.bmp")));
  EXPECT_EQ(image.width, 127);
  // Each reader names its format in its errors, so the dispatch shows in them.
  EXPECT_EQ(ErrorOf(gdi::codec::DecodeAny(Buffer{0, 0, 1, 0, 1, 0})).rfind("ICO: ", 0), 0u);
  EXPECT_EQ(ErrorOf(gdi::codec::DecodeAny(Buffer{'G', 'I', 'F', '8', '9', 'a'})).rfind("GIF: ", 0), 0u);
  EXPECT_EQ(ErrorOf(gdi::codec::DecodeAny(Buffer{0xFF, 0xD8, 0xFF})).rfind("JPEG: ", 0), 0u);
  // No reader claims these bytes, so the error has to come from the dispatch itself.
  EXPECT_NE(ErrorOf(gdi::codec::DecodeAny(Buffer{'%', 'P', 'D', 'F'})).find("known format"), std::string::npos);
}

TEST(ReadFileBytes, ReadsFilesAndExplainsFailures) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("codec_read_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read back.
    std::ofstream(dir / "five.bin", std::ios::binary) << "12345";
  }
  auto read = gdi::codec::ReadFileBytes(dir / "five.bin");
  ASSERT_TRUE(std::holds_alternative<Buffer>(read));
  EXPECT_EQ(std::get<Buffer>(read), (Buffer{'1', '2', '3', '4', '5'}));
  // A limit equal to the file's size is accepted, while the limit of 4 in the cases below refuses
  // the same five bytes.
  EXPECT_TRUE(std::holds_alternative<Buffer>(gdi::codec::ReadFileBytes(dir / "five.bin", 5)));

  struct Case {
    std::filesystem::path path;
    std::uint64_t maxBytes;
    const char* message;
  };
  const Case cases[] = {
      {dir / "missing.bmp", 100, "does not exist"},
      {dir, 100, "is a folder"},
      {dir / "five.bin", 4, "too large"},
      {"/dev/null", 100, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    const auto result = gdi::codec::ReadFileBytes(c.path, c.maxBytes);
    const auto* error = std::get_if<gdi::codec::DecodeError>(&result);
    // This must stop the test when the read succeeded, because the next line dereferences the
    // pointer.
    ASSERT_NE(error, nullptr);
    EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
