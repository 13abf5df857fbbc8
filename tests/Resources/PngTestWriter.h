#ifndef TESTS_RESOURCES_PNGTESTWRITER_H
#define TESTS_RESOURCES_PNGTESTWRITER_H

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// A small PNG writer for the decoder's tests: every colour type, bit depth, filter and
// interlacing, image data compressed by zlib or cut into stored DEFLATE blocks of a chosen
// size, and the pieces (chunks, zlib streams) for building broken files by hand.

namespace testing_support
{
    /// What to write. `samples` holds width * height * samplesPerPixel() raw sample values
    /// (palette indices for palette images), rows from the top, at the file's bit depth.
    struct PngSpec
    {
        std::uint32_t width = 1;
        std::uint32_t height = 1;
        int bitDepth = 8;
        int colourType = 6;
        bool interlaced = false;
        std::vector<unsigned> samples;
        std::vector<unsigned char> palette;      ///< RGB triples, for palette images
        std::vector<unsigned char> paletteAlpha; ///< tRNS entries of a palette image
        bool hasKey = false;                     ///< a tRNS colour key for grey or RGB images
        unsigned key[3] = {0, 0, 0};
        int filter = -1;          ///< the filter of every scanline; -1 cycles through all five
        int storedBlockSize = 0;  ///< > 0: stored DEFLATE blocks of this many bytes, else zlib's deflate
        std::size_t idatSize = 0; ///< > 0: image data split into IDAT chunks of this many bytes
        std::vector<std::string> extraChunks; ///< written (already framed) after IHDR

        int samplesPerPixel() const
        {
            return colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
        }
    };

    /// The seven Adam7 passes: first column, first row, column step, row step.
    struct Adam7Pass
    {
        std::uint32_t x0, y0, dx, dy;
    };

    inline std::vector<Adam7Pass> passesOf(const PngSpec& spec)
    {
        if (!spec.interlaced)
            return {{0, 0, 1, 1}};
        return {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    }

    inline std::uint32_t passSize(std::uint32_t size, std::uint32_t start, std::uint32_t step)
    {
        return size > start ? (size - start + step - 1) / step : 0;
    }

    inline void putBigEndian32(std::string& out, std::uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            out += static_cast<char>((value >> shift) & 0xff);
    }

    /// One framed chunk: length, type, data and the CRC of type and data.
    inline std::string pngChunk(const std::string& type, const std::string& data)
    {
        std::string chunk;
        putBigEndian32(chunk, static_cast<std::uint32_t>(data.size()));
        chunk += type + data;
        const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(chunk.data() + 4), static_cast<uInt>(chunk.size() - 4));
        putBigEndian32(chunk, static_cast<std::uint32_t>(crc));
        return chunk;
    }

    inline std::string pngSignature()
    {
        return std::string("\x89PNG\r\n\x1a\n", 8);
    }

    inline std::string ihdrData(std::uint32_t width, std::uint32_t height, int bitDepth, int colourType, bool interlaced)
    {
        std::string data;
        putBigEndian32(data, width);
        putBigEndian32(data, height);
        data += static_cast<char>(bitDepth);
        data += static_cast<char>(colourType);
        data += '\0';
        data += '\0';
        data += static_cast<char>(interlaced ? 1 : 0);
        return data;
    }

    /// Packs one row of samples at the bit depth, most significant bits first.
    inline std::vector<unsigned char> packRow(const std::vector<unsigned>& samples, int bitDepth)
    {
        std::vector<unsigned char> row((samples.size() * bitDepth + 7) / 8, 0);
        for (std::size_t i = 0; i < samples.size(); ++i)
        {
            if (bitDepth == 16)
            {
                row[2 * i] = static_cast<unsigned char>(samples[i] >> 8);
                row[2 * i + 1] = static_cast<unsigned char>(samples[i]);
            }
            else
            {
                const std::size_t bit = i * bitDepth;
                row[bit / 8] |= static_cast<unsigned char>(samples[i] << (8 - bitDepth - bit % 8));
            }
        }
        return row;
    }

    /// Applies a scanline filter to a packed row, given the packed row above (or zeros).
    inline std::string filterRow(int filter, const std::vector<unsigned char>& row, const std::vector<unsigned char>& above,
                                 std::size_t bytesPerPixel)
    {
        std::string out(1, static_cast<char>(filter));
        for (std::size_t i = 0; i < row.size(); ++i)
        {
            const int left = i >= bytesPerPixel ? row[i - bytesPerPixel] : 0;
            const int up = above[i];
            const int upLeft = i >= bytesPerPixel ? above[i - bytesPerPixel] : 0;
            int predictor = 0;
            if (filter == 1)
                predictor = left;
            else if (filter == 2)
                predictor = up;
            else if (filter == 3)
                predictor = (left + up) / 2;
            else if (filter == 4)
            {
                const int p = left + up - upLeft;
                const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
                predictor = (pa <= pb && pa <= pc) ? left : (pb <= pc ? up : upLeft);
            }
            out += static_cast<char>((row[i] - predictor) & 0xff);
        }
        return out;
    }

    /// The filtered scanlines of every pass, each behind its filter byte.
    inline std::string filteredImageData(const PngSpec& spec)
    {
        const int channels = spec.samplesPerPixel();
        const std::size_t bytesPerPixel = std::max<std::size_t>(1, channels * spec.bitDepth / 8);
        std::string data;
        int rowNumber = 0;
        for (const Adam7Pass& pass : passesOf(spec))
        {
            const std::uint32_t columns = passSize(spec.width, pass.x0, pass.dx);
            const std::uint32_t rows = passSize(spec.height, pass.y0, pass.dy);
            if (!columns || !rows)
                continue;
            std::vector<unsigned char> above((columns * channels * spec.bitDepth + 7) / 8, 0);
            for (std::uint32_t r = 0; r < rows; ++r, ++rowNumber)
            {
                std::vector<unsigned> samples;
                const std::uint32_t y = pass.y0 + r * pass.dy;
                for (std::uint32_t c = 0; c < columns; ++c)
                {
                    const std::size_t pixel = std::size_t(y) * spec.width + pass.x0 + c * pass.dx;
                    for (int s = 0; s < channels; ++s)
                        samples.push_back(spec.samples[pixel * channels + s]);
                }
                const std::vector<unsigned char> row = packRow(samples, spec.bitDepth);
                const int filter = spec.filter >= 0 ? spec.filter : rowNumber % 5;
                data += filterRow(filter, row, above, bytesPerPixel);
                above = row;
            }
        }
        return data;
    }

    /// A zlib stream of stored DEFLATE blocks of at most `blockSize` bytes each.
    inline std::string storedZlibStream(const std::string& raw, std::size_t blockSize)
    {
        std::string out("\x78\x01", 2);
        std::size_t offset = 0;
        do
        {
            const std::size_t length = std::min(blockSize, raw.size() - offset);
            const bool last = offset + length == raw.size();
            out += static_cast<char>(last ? 1 : 0);
            out += static_cast<char>(length & 0xff);
            out += static_cast<char>(length >> 8);
            out += static_cast<char>(~length & 0xff);
            out += static_cast<char>((~length >> 8) & 0xff);
            out += raw.substr(offset, length);
            offset += length;
        } while (offset < raw.size());
        const uLong adler = adler32(1L, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uInt>(raw.size()));
        putBigEndian32(out, static_cast<std::uint32_t>(adler));
        return out;
    }

    /// A zlib stream made by zlib's own deflate.
    inline std::string deflatedZlibStream(const std::string& raw)
    {
        uLongf size = compressBound(static_cast<uLong>(raw.size()));
        std::string out(size, '\0');
        compress2(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), 6);
        out.resize(size);
        return out;
    }

    /// The IDAT chunks holding a zlib stream, split every `pieceSize` bytes (0: one chunk).
    inline std::string idatChunks(const std::string& stream, std::size_t pieceSize)
    {
        if (pieceSize == 0)
            pieceSize = stream.size();
        std::string out;
        for (std::size_t offset = 0; offset < stream.size(); offset += pieceSize)
            out += pngChunk("IDAT", stream.substr(offset, pieceSize));
        return out;
    }

    /// A complete PNG file.
    inline std::string writePng(const PngSpec& spec)
    {
        std::string file = pngSignature();
        file += pngChunk("IHDR", ihdrData(spec.width, spec.height, spec.bitDepth, spec.colourType, spec.interlaced));
        for (const std::string& chunk : spec.extraChunks)
            file += chunk;
        if (!spec.palette.empty())
            file += pngChunk("PLTE", std::string(spec.palette.begin(), spec.palette.end()));
        if (!spec.paletteAlpha.empty())
            file += pngChunk("tRNS", std::string(spec.paletteAlpha.begin(), spec.paletteAlpha.end()));
        if (spec.hasKey)
        {
            std::string key;
            for (int i = 0; i < (spec.colourType == 2 ? 3 : 1); ++i)
            {
                key += static_cast<char>(spec.key[i] >> 8);
                key += static_cast<char>(spec.key[i] & 0xff);
            }
            file += pngChunk("tRNS", key);
        }
        const std::string raw = filteredImageData(spec);
        const std::string stream = spec.storedBlockSize > 0 ? storedZlibStream(raw, spec.storedBlockSize)
                                                            : deflatedZlibStream(raw);
        file += idatChunks(stream, spec.idatSize);
        file += pngChunk("IEND", "");
        return file;
    }
}

#endif
