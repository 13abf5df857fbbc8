/*
 * Streams a picture into a PNG file one row at a time, holding two rows, a filtered row and a
 * buffer of compressed data. writePng asks the painter for a row, subtracts the row above and
 * passes the result to ImageDataStream, which deflates it and writes a chunk each time its buffer
 * fills. The order is fixed: signature, IHDR, image data, finish(), IEND, then commit. The
 * `written` flag carries the first failure through to the end, so later steps are skipped.
 */
#include "tools/datagen/PngFileWriter.h"

#include <zlib.h>

#include <cstring>
#include <vector>

#include "tools/datagen/ReplacementFile.h"

namespace datagen
{
namespace
{
    const int upFilter = 2;
    const std::size_t chunkCapacity = 1 << 16;

    // PNG stores integers with the highest byte first: 320 becomes 00 00 01 40.
    void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<std::uint8_t>(value >> shift));
    }

    /// Frames the data as a chunk of that type: length, type, data, CRC of type and data.
    bool writeChunk(ReplacementFile& file, const char* type, const std::uint8_t* data, std::size_t size)
    {
        // The 12 extra bytes are length, type and CRC, four each. The length counts the data
        // alone, and the CRC leaves out the length field, hence the offset of 4 and the size + 4.
        std::vector<std::uint8_t> chunk;
        chunk.reserve(size + 12);
        putBigEndian(chunk, static_cast<std::uint32_t>(size));
        chunk.insert(chunk.end(), type, type + 4);
        chunk.insert(chunk.end(), data, data + size);
        putBigEndian(chunk, static_cast<std::uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(size + 4))));
        return file.write(chunk.data(), chunk.size());
    }

    /// The compressed picture, handed out as IDAT chunks whenever the buffer fills.
    class ImageDataStream
    {
    public:
        explicit ImageDataStream(ReplacementFile& file) : file(file), buffer(chunkCapacity)
        {
            // Runs only: flat areas compress as well as with the full search, several times faster.
            ready = deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE) == Z_OK;
        }

        ~ImageDataStream() { deflateEnd(&stream); }

        bool add(const std::uint8_t* data, std::size_t size) { return pump(data, size, Z_NO_FLUSH); }
        bool finish() { return pump(nullptr, 0, Z_FINISH); }

    private:
        bool pump(const std::uint8_t* data, std::size_t size, int flush)
        {
            if (!ready)
                return false;
            stream.next_in = const_cast<Bytef*>(data);
            stream.avail_in = static_cast<uInt>(size);
            for (;;)
            {
                // Output is appended after what earlier calls left behind. There is always room
                // here, because a full buffer is emitted and `used` goes back to 0 before the next
                // round.
                stream.next_out = buffer.data() + used;
                stream.avail_out = static_cast<uInt>(buffer.size() - used);
                const int status = deflate(&stream, flush);
                used = buffer.size() - stream.avail_out;
                const bool full = stream.avail_out == 0;
                if (status == Z_STREAM_ERROR || (status == Z_BUF_ERROR && !full))
                    return false;
                if (full && !emit())
                    return false;
                // Finishing goes on until zlib reports the end of the stream. Otherwise the input
                // must be used up and the buffer not full, since a full one can mean that more
                // output is waiting.
                if (flush == Z_FINISH ? status == Z_STREAM_END : !full && stream.avail_in == 0)
                    break;
            }
            // After a plain add, a partly filled buffer stays for the next call. Finishing writes
            // the remainder, but no empty chunk.
            return flush != Z_FINISH || used == 0 || emit();
        }

        bool emit()
        {
            const bool written = writeChunk(file, "IDAT", buffer.data(), used);
            used = 0;
            return written;
        }

        ReplacementFile& file;
        // Zeroed because zlib reads the allocator fields during initialisation; null there selects
        // its default allocator.
        z_stream stream{};
        std::vector<std::uint8_t> buffer;
        std::size_t used = 0;
        bool ready = false;
    };
}

bool writePng(const std::string& path, int width, int height, const RowPainter& paint, std::string& error)
{
    if (width < 1 || height < 1)
    {
        error = "cannot write " + path + ": empty picture";
        return false;
    }
    ReplacementFile file(path);
    if (!file.open(error))
        return false;

    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, adaptive filters, no interlace
    bool written = file.write(signature, sizeof signature) && writeChunk(file, "IHDR", header.data(), header.size());

    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // `above` starts as zeros because PNG treats the row before the first as zeros. The painter
    // must set every byte of `row`, which after the swap below still holds an older row.
    std::vector<std::uint8_t> above(rowBytes, 0), row(rowBytes), filtered(rowBytes + 1);
    filtered[0] = upFilter;
    {
        ImageDataStream data(file);
        for (int y = 0; written && y < height; ++y)
        {
            paint(y, row.data());
            // Most rows repeat the one above: their difference is all zeros.
            std::uint8_t* difference = filtered.data() + 1;
            if (std::memcmp(row.data(), above.data(), rowBytes) == 0)
                std::memset(difference, 0, rowBytes);
            else
            {
                const std::uint8_t *current = row.data(), *previous = above.data();
                // The difference wraps modulo 256, and so does the decoder's sum: 10 after 200 is
                // stored as 66, and 200 + 66 = 266 gives 10 again.
                for (std::size_t i = 0; i < rowBytes; ++i)
                    difference[i] = static_cast<std::uint8_t>(current[i] - previous[i]);
            }
            written = data.add(filtered.data(), filtered.size());
            above.swap(row);
        }
        // Compressed data still held back is written here, so this must come before IEND.
        written = written && data.finish();
    }
    written = written && writeChunk(file, "IEND", nullptr, 0);
    if (!written)
    {
        // The temporary file goes with `file`; the target stays as it was.
        error = "cannot write " + path + ": the disk or the compressor refused the data";
        return false;
    }
    return file.commit(error);
}

} // namespace datagen
