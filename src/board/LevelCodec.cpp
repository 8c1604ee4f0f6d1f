/*
 * Turns level records into the sparse byte form and back, refusing what would not survive the
 * round trip exactly. encodeLevelRecords writes the count and hands each record to encodeOne,
 * whose byte order decodeOne must mirror. Reading takes two passes over the same bytes:
 * indexLevelRecords walks the whole encoding with decodeOne and no target, noting where each
 * record starts, and decodeLevelRecordAt later jumps to one of those offsets and fills a record.
 * The offsets are the sole link between the passes, so they must be used with the bytes they came
 * from. decodeLevelRecords runs both passes for a whole table.
 */
#include "board/LevelCodec.h"

#include <bit>
#include <cmath>

namespace levels {
namespace {

constexpr std::uint8_t kMagic[4] = {'Q', 'L', 'V', '1'};
constexpr int kHeaderInts = 6;

// Accepts a whole number in lo..hi. The negated test also turns NaN away and keeps the cast in
// range; casting back catches fractions: 3.5 becomes 3, which differs from 3.5, so the answer is
// false even though out was already set to 3.
bool toByte(float v, int lo, int hi, int& out) {
    if (!(v >= static_cast<float>(lo) && v <= static_cast<float>(hi))) return false;
    out = static_cast<int>(v);
    return static_cast<float>(out) == v;
}

void putU16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

// A cursor over borrowed bytes, which must outlive it. pos_ stays at or below the size. A failed
// u16 or u32 may already have consumed its first bytes, so a caller gives up on false and does not
// retry.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool u8(unsigned& v) {
        if (pos_ + 1 > bytes_.size()) return false;
        v = bytes_[pos_++];
        return true;
    }
    bool i8(int& v) {
        unsigned u = 0;
        if (!u8(u)) return false;
        // Two's complement by hand: 254 reads as -2, 127 stays 127.
        v = u < 128 ? static_cast<int>(u) : static_cast<int>(u) - 256;
        return true;
    }
    bool u16(unsigned& v) {
        unsigned lo = 0, hi = 0;
        if (!u8(lo) || !u8(hi)) return false;
        v = lo | (hi << 8);
        return true;
    }
    bool u32(std::uint32_t& v) {
        v = 0;
        for (int i = 0; i < 4; ++i) {
            unsigned b = 0;
            if (!u8(b)) return false;
            v |= static_cast<std::uint32_t>(b) << (8 * i);
        }
        return true;
    }
    bool skip(std::size_t n) {
        // Compared with what is left; pos_ + n could wrap for a huge n.
        if (n > bytes_.size() - pos_) return false;
        pos_ += n;
        return true;
    }
    bool atEnd() const { return pos_ == bytes_.size(); }
    std::size_t position() const { return pos_; }
    // An offset past the end lands on the end, so the next read fails there.
    void seek(std::size_t at) { pos_ = at < bytes_.size() ? at : bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// Appends one record without its index. On a failure the bytes pushed so far remain in out.
bool encodeOne(const EncodedRecord& item, std::vector<std::uint8_t>& out, std::string& error) {
    const LevelBoardData& r = *item.record;
    auto fail = [&](const std::string& what) {
        error = "record " + std::to_string(item.index) + ": " + what;
        return false;
    };
    int header[kHeaderInts];
    if (!toByte(r.remainCount, 0, 255, header[0])) return fail("shots not a byte");
    if (!toByte(r.pandaCount, 0, 255, header[1])) return fail("target not a byte");
    if (!toByte(r.readyColorIndex, -128, 127, header[2])) return fail("ready code not a byte");
    if (!toByte(r.waitColorIndex, -128, 127, header[3])) return fail("wait code not a byte");
    if (!toByte(r.rowParity, 0, 1, header[4])) return fail("row parity not 0 or 1");
    int tools = 0;
    for (int k = 0; k < 7; ++k) {
        int on = 0;
        if (!toByte(r.toolEnable[k], 0, 1, on)) return fail("booster switch not 0 or 1");
        // Switches 0 and 2 on give 1 + 4 = 5.
        tools |= on << k;
    }
    header[5] = tools;
    for (int v : header) out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    for (float fill : r.bombFill) {
        // The decoder divides by 100 too, so the same division must give back the very same float:
        // 0.35 becomes 35 and passes, 0.125 rounds to 13, comes back as 0.13 and is refused.
        const int hundredths = static_cast<int>(std::lround(fill * 100.0f));
        if (hundredths < 0 || hundredths > 255 || static_cast<float>(hundredths) / 100.0f != fill)
            return fail("charge fraction not in hundredths");
        out.push_back(static_cast<std::uint8_t>(hundredths));
    }
    for (float star : r.starScore) {
        // The bound is below 2^32, so the cast to 32 bits fits; NaN fails the comparison.
        if (!(star >= 0.0f && star <= 4.0e9f) || std::floor(star) != star)
            return fail("star score not a non-negative integer");
        putU32(out, static_cast<std::uint32_t>(star));
    }
    // The format has no place for these floats, so a non-zero one is refused instead of being lost
    // silently.
    for (float v : r.reserved)
        if (v != 0.0f) return fail("reserved value not zero");

    // Ends as the last filled row plus one, which cuts the empty rows at the bottom: data down to
    // row 9 stores 10 rows. An empty row above that still costs two zero masks, since rows are
    // found by counting.
    int rows = 0;
    for (int row = 0; row < LevelBoardData::kRows; ++row)
        for (int col = 0; col < LevelBoardData::kCols; ++col)
            if (r.bubbleType[row][col] != 0.0f || r.coverType[row][col] != 0.0f ||
                r.subType[row][col] != 0.0f)
                rows = row + 1;
    out.push_back(static_cast<std::uint8_t>(rows));
    for (int row = 0; row < rows; ++row) {
        unsigned cells = 0, extra = 0;
        int l1[LevelBoardData::kCols], l2[LevelBoardData::kCols], l3[LevelBoardData::kCols];
        for (int col = 0; col < LevelBoardData::kCols; ++col) {
            if (!toByte(r.bubbleType[row][col], 0, 255, l1[col]) ||
                !toByte(r.coverType[row][col], 0, 255, l2[col]) ||
                !toByte(r.subType[row][col], 0, 255, l3[col]))
                return fail("layer value not a byte at row " + std::to_string(row));
            // cells covers extra: a cell with layer 1 at zero and layer 2 at 3 sets its bit in
            // both masks and stores a zero layer-1 byte. The decoder rejects an extra bit without
            // its cells bit.
            if (l1[col] || l2[col] || l3[col]) cells |= 1u << col;
            if (l2[col] || l3[col]) extra |= 1u << col;
        }
        putU16(out, cells);
        putU16(out, extra);
        for (int col = 0; col < LevelBoardData::kCols; ++col)
            if (cells & (1u << col)) out.push_back(static_cast<std::uint8_t>(l1[col]));
        for (int col = 0; col < LevelBoardData::kCols; ++col)
            if (extra & (1u << col)) {
                out.push_back(static_cast<std::uint8_t>(l2[col]));
                out.push_back(static_cast<std::uint8_t>(l3[col]));
            }
    }
    return true;
}

// Reads one record after its index. Without a record to fill it only checks the record's
// shape and steps over its cell bytes.
bool decodeOne(Reader& in, LevelBoardData* r) {
    // Fields are read in the order encodeOne pushes them; the tests on parity and switches match
    // the values it can write.
    unsigned shots = 0, target = 0, parity = 0, tools = 0, rows = 0;
    int ready = 0, wait = 0;
    if (!in.u8(shots) || !in.u8(target) || !in.i8(ready) || !in.i8(wait) || !in.u8(parity) ||
        !in.u8(tools) || parity > 1 || tools > 0x7F)
        return false;
    float fills[4];
    for (float& fill : fills) {
        unsigned hundredths = 0;
        if (!in.u8(hundredths)) return false;
        fill = static_cast<float>(hundredths) / 100.0f;
    }
    float stars[3];
    for (float& star : stars) {
        std::uint32_t v = 0;
        if (!in.u32(v)) return false;
        star = static_cast<float>(v);
    }
    // Filled before the rows are read, so a record that fails further down is left partly written.
    if (r != nullptr) {
        r->remainCount = static_cast<float>(shots);
        r->pandaCount = static_cast<float>(target);
        r->readyColorIndex = static_cast<float>(ready);
        r->waitColorIndex = static_cast<float>(wait);
        r->rowParity = static_cast<float>(parity);
        for (int k = 0; k < 7; ++k) r->toolEnable[k] = (tools >> k) & 1u ? 1.0f : 0.0f;
        for (int k = 0; k < 4; ++k) r->bombFill[k] = fills[k];
        for (int k = 0; k < 3; ++k) r->starScore[k] = stars[k];
    }
    // Bounds the row count before it serves as an index into the layers.
    if (!in.u8(rows) || rows > LevelBoardData::kRows) return false;
    for (unsigned row = 0; row < rows; ++row) {
        unsigned cells = 0, extra = 0;
        // The masks have 16 bits for 12 columns: a value of 4096 or more would name a column past
        // the row.
        if (!in.u16(cells) || !in.u16(extra) || cells >= (1u << LevelBoardData::kCols) ||
            (extra & ~cells) != 0)
            return false;
        if (r == nullptr) {
            // One byte per cells bit and two per extra bit: masks 0b0111 and 0b0001 skip 3 + 2 = 5
            // bytes. This has to equal what the two loops below read, or the index pass and the
            // decode would disagree on where the next record starts.
            if (!in.skip(static_cast<std::size_t>(std::popcount(cells)) + 2u * std::popcount(extra))) return false;
            continue;
        }
        for (int col = 0; col < LevelBoardData::kCols; ++col) {
            if (!(cells & (1u << col))) continue;
            unsigned v = 0;
            if (!in.u8(v)) return false;
            // Cells outside the mask are not touched, which is why the record must come in zeroed.
            r->bubbleType[row][col] = static_cast<float>(v);
        }
        for (int col = 0; col < LevelBoardData::kCols; ++col) {
            if (!(extra & (1u << col))) continue;
            unsigned v2 = 0, v3 = 0;
            if (!in.u8(v2) || !in.u8(v3)) return false;
            r->coverType[row][col] = static_cast<float>(v2);
            r->subType[row][col] = static_cast<float>(v3);
        }
    }
    return true;
}

}  // namespace

// out is emptied first and holds a partial encoding after a failure, so it is of use only when the
// result is true.
bool encodeLevelRecords(std::span<const EncodedRecord> records, std::vector<std::uint8_t>& out,
                        std::string& error) {
    out.clear();
    // The count is stored in 16 bits.
    if (records.size() > 0xFFFF) {
        error = "too many records";
        return false;
    }
    out.insert(out.end(), kMagic, kMagic + 4);
    putU16(out, static_cast<unsigned>(records.size()));
    int previous = -1;
    for (const EncodedRecord& item : records) {
        // Starting from -1, this refuses negative and repeated indexes as well as falling ones.
        if (item.index <= previous || item.index > 0xFFFF || item.record == nullptr) {
            error = "record indexes must rise: " + std::to_string(item.index);
            return false;
        }
        previous = item.index;
        putU16(out, static_cast<unsigned>(item.index));
        if (!encodeOne(item, out, error)) return false;
    }
    return true;
}

bool indexLevelRecords(std::span<const std::uint8_t> bytes, std::span<std::uint32_t> offsets,
                       std::string& error) {
    // Cleared up front, so the early returns below leave zeros too.
    for (std::uint32_t& o : offsets) o = 0;
    Reader in(bytes);
    unsigned magic[4] = {};
    for (unsigned& m : magic)
        if (!in.u8(m)) {
            error = "truncated before the record count";
            return false;
        }
    for (int i = 0; i < 4; ++i)
        if (magic[i] != kMagic[i]) {
            error = "not level data";
            return false;
        }
    unsigned count = 0;
    if (!in.u16(count)) {
        error = "truncated before the record count";
        return false;
    }
    // From here on some offsets may be set, so a failure wipes them again: the caller gets the
    // whole index or none of it.
    const auto fail = [&](const std::string& why) {
        for (std::uint32_t& o : offsets) o = 0;
        error = why;
        return false;
    };
    int previous = -1;
    for (unsigned i = 0; i < count; ++i) {
        unsigned index = 0;
        if (!in.u16(index)) return fail("truncated at record " + std::to_string(i));
        if (static_cast<int>(index) <= previous || index >= offsets.size())
            return fail("record index out of order or range: " + std::to_string(index));
        previous = static_cast<int>(index);
        // The place just after the index. The first record's is 4 + 2 + 2 = 8, so 0 is free to
        // mean an absent record.
        offsets[index] = static_cast<std::uint32_t>(in.position());
        if (!decodeOne(in, nullptr)) return fail("malformed record " + std::to_string(index));
    }
    // Bytes left over mean the count and the contents disagree.
    if (!in.atEnd()) return fail("trailing bytes after the last record");
    return true;
}

// Needs an offset from indexLevelRecords: the bytes there are read as a record whatever they are,
// and 0 is refused because it marks an absent one.
bool decodeLevelRecordAt(std::span<const std::uint8_t> bytes, std::uint32_t offset, LevelBoardData& record) {
    Reader in(bytes);
    in.seek(offset);
    return offset != 0 && decodeOne(in, &record);
}

bool decodeLevelRecords(std::span<const std::uint8_t> bytes, LevelBoardData* table, int tableSize,
                        std::string& error) {
    // A negative size counts as an empty table, and then a single record is already out of range.
    std::vector<std::uint32_t> offsets(static_cast<std::size_t>(tableSize > 0 ? tableSize : 0));
    // The full check comes before the first write, so malformed bytes leave the table untouched.
    if (!indexLevelRecords(bytes, offsets, error)) return false;
    for (std::size_t index = 0; index < offsets.size(); ++index)
        if (offsets[index] != 0 && !decodeLevelRecordAt(bytes, offsets[index], table[index])) {
            error = "malformed record " + std::to_string(index);
            return false;
        }
    return true;
}

}  // namespace levels
