#pragma once
// Picture files made in memory for the decoding tests and benchmarks: JPEG and PNG files of any
// size and pattern, progressive and interlaced ones, hostile variants of them, and GIF files.
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/graphics/Color.h"

using TPixelAt = std::function<TPixel(int x, int y)>;

// A JPEG file of width x height coloured by pixelAt (its alpha ignored).
inline std::string EncodeJpeg(int width, int height, bool progressive, const TPixelAt& pixelAt) {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const TPixel p = pixelAt(x, y);
      row[x * 3] = static_cast<JSAMPLE>(p >> 16), row[x * 3 + 1] = static_cast<JSAMPLE>(p >> 8);
      row[x * 3 + 2] = static_cast<JSAMPLE>(p);
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  std::string file(reinterpret_cast<const char*>(out), size);
  jpeg_destroy_compress(&info);
  std::free(out);
  return file;
}

// The file with its last scan repeated times more before its end: each repetition is a scan the
// decoder reads (and warns about).
inline std::string WithRepeatedLastScan(const std::string& jpeg, int times) {
  const std::size_t scan = jpeg.rfind("\xFF\xDA");
  const std::string segment = jpeg.substr(scan, jpeg.size() - 2 - scan);
  std::string out = jpeg.substr(0, jpeg.size() - 2);
  for (int i = 0; i < times; ++i) out += segment;
  return out + "\xFF\xD9";
}

// A PNG file of width x height RGBA pixels (0xAARRGGBB from pixelAt), Adam7-interlaced or not.
inline std::string EncodePng(int width, int height, bool interlaced, const TPixelAt& pixelAt) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::string file;
  png_set_write_fn(
      png, &file,
      [](png_structp p, png_bytep data, png_size_t n) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), n);
      },
      nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_byte> pixels(static_cast<std::size_t>(width) * height * 4);
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    rows[y] = pixels.data() + static_cast<std::size_t>(y) * width * 4;
    for (int x = 0; x < width; ++x) {
      const TPixel p = pixelAt(x, y);
      png_bytep at = rows[y] + x * 4;
      at[0] = static_cast<png_byte>(p >> 16), at[1] = static_cast<png_byte>(p >> 8);
      at[2] = static_cast<png_byte>(p), at[3] = static_cast<png_byte>(p >> 24);
    }
  }
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return file;
}

// A PNG chunk: length, type, data and its check.
inline std::string PngChunk(const std::string& type, const std::string& data) {
  auto be32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  const std::string body = type + data;
  return be32(static_cast<std::uint32_t>(data.size())) + body +
         be32(static_cast<std::uint32_t>(
             crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// A white width x height PNG whose image data goes on with inflatedMegabytes more megabytes of
// zeros than its rows need, a file of about a thousandth of that: a picture that tells the truth
// about its size and lies in its data.
inline std::string PngBomb(int width, int height, int inflatedMegabytes) {
  z_stream z{};
  deflateInit(&z, 9);
  std::string stream;
  auto feed = [&](const std::string& data, int flush) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    std::vector<unsigned char> out(1 << 16);
    do {
      z.next_out = out.data();
      z.avail_out = static_cast<uInt>(out.size());
      deflate(&z, flush);
      stream.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
    } while (z.avail_out == 0);
  };
  std::string rows;
  for (int y = 0; y < height; ++y) rows += '\0' + std::string(static_cast<std::size_t>(width) * 3, '\xFF');
  feed(rows, Z_NO_FLUSH);
  const std::string zeros(1 << 20, '\0');
  feed(zeros, Z_SYNC_FLUSH);
  // After a megabyte of zeros every further megabyte compresses to the same bytes.
  const std::size_t before = stream.size();
  feed(zeros, Z_SYNC_FLUSH);
  const std::string megabyte = stream.substr(before);
  for (int i = 2; i < inflatedMegabytes; ++i) stream += megabyte;
  feed("", Z_FINISH);
  deflateEnd(&z);
  auto be32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  const std::string header = be32(static_cast<std::uint32_t>(width)) + be32(static_cast<std::uint32_t>(height)) +
                             std::string("\x08\x02\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", stream) +
         PngChunk("IEND", "");
}

// A GIF of width x height whose pixels are palette indices (four colours: red, green, blue and
// white, white transparent), coded without compression: a clear code before every second pixel
// keeps the codes three bits wide.
inline std::string EncodeGif(int width, int height, const std::vector<int>& indices) {
  auto le16 = [](int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
  std::string gif = "GIF89a" + le16(width) + le16(height) + "\xF1" + std::string(2, '\0');
  gif += std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF\xFF\xFF\xFF", 12);
  gif += std::string("\x21\xF9\x04\x01\x00\x00\x03\x00", 8);  // colour 3 is transparent
  gif += "," + le16(0) + le16(0) + le16(width) + le16(height) + std::string(1, '\0');
  std::vector<int> codes;
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (i % 2 == 0) codes.push_back(4);  // clear
    codes.push_back(indices[i]);
  }
  codes.push_back(5);  // end
  std::string data;
  unsigned bits = 0, count = 0;
  for (int code : codes) {
    bits |= static_cast<unsigned>(code) << count;
    count += 3;
    while (count >= 8) {
      data += static_cast<char>(bits & 0xFF);
      bits >>= 8;
      count -= 8;
    }
  }
  if (count > 0) data += static_cast<char>(bits & 0xFF);
  gif += std::string(1, '\x02');  // the smallest code size
  for (std::size_t at = 0; at < data.size(); at += 255) {
    const std::string block = data.substr(at, 255);
    gif += static_cast<char>(block.size()) + block;
  }
  return gif + std::string(1, '\0') + ";";
}
