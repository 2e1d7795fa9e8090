#include "platform/sys/ByteRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/sys/Failure.h"
#include "platform/sys/Serializer.h"
#include "platform/sys/Unserializer.h"

namespace pf::sys {
namespace {

const std::string RECORD = "cy22:native.utils.ByteArray";
const std::string FIELDS = "y10:byteLengthzy8:positionzy6:endianny14:bytesAvailablezy9:bigEndianty1:b";

// The records as the general reader's map, written again: equal texts, equal data, field by field.
std::string writtenAgain(const std::vector<ByteRecord>& records)
{
    auto map = std::make_shared<ValueMap>();
    for (const ByteRecord& record : records)
        map->set(record.key, Value(record.bytes));
    return Serializer::run(Value(map));
}

// Every element reader this processor runs reads each text, in the tests below.
const char* nameOf(ElementReader reader)
{
    switch (reader) {
    case ElementReader::EachElement: return "each element";
    case ElementReader::Lanes16: return "16 lanes";
    case ElementReader::Lanes32: return "32 lanes";
    case ElementReader::Lanes64: return "64 lanes";
    }
    return "?";
}

std::shared_ptr<ByteArray> recordOf(std::vector<std::uint8_t> bytes)
{
    return std::make_shared<ByteArray>(ByteArray::of(std::move(bytes)));
}

TEST(ByteRecords, ReadsWhatTheWriterWritesAsTheGeneralReaderDoes)
{
    std::vector<std::uint8_t> everyByte;
    for (int byte = 0; byte < 256; ++byte)
        everyByte.push_back(static_cast<std::uint8_t>(byte));
    auto little = recordOf({7, 0, 0, 255});
    little->endian = "little endian";
    little->bigEndian = false;
    little->position = -3;
    little->byteLength = 123456789;
    auto map = std::make_shared<ValueMap>();
    map->set("media/gfx/every byte.png", Value(recordOf(everyByte)));
    map->set("media/empty.xml", Value(recordOf({})));
    map->set("a", Value(little));
    map->set("b", Value(recordOf({1, 22, 133, 0})));
    const std::string text = Serializer::run(Value(map));

    for (const ElementReader reader : elementReaders()) {
        SCOPED_TRACE(nameOf(reader));
        const auto records = readByteRecords(text, reader);
        ASSERT_TRUE(records.has_value());
        ASSERT_EQ(records->size(), 4u);
        EXPECT_EQ(writtenAgain(*records), Serializer::run(Unserializer::run(text)));
        for (const ByteRecord& record : *records) {
            if (record.key == "media/gfx/every byte.png") {
                EXPECT_EQ(record.bytes->b, everyByte);
            }
        }
    }
}

// One record "x" holding the given elements.
std::string recordWith(const std::string& elements)
{
    return "by1:x" + RECORD + "y1:ba" + elements + "hgh";
}

// Long arrays are read many bytes at a time: every byte and every way of writing it, starting
// at every offset of a block, reads as the general reader reads it.
TEST(ByteRecords, ReadsLongArraysAtEveryOffsetAsTheGeneralReaderDoes)
{
    // First a run longer than the bytes counted in one go, with lanes that never see a tag.
    std::string elements;
    for (int i = 0; i < 1100; ++i)
        elements += "i137";
    for (int byte = 0; byte < 256; ++byte)
        elements += byte == 0 ? "z" : "i" + std::to_string(byte);
    elements += "i0i00i000i01i001i010i09i099i255i199zzzzi1zi22zi133z";
    for (const ElementReader reader : elementReaders()) {
        for (int offset = 0; offset < 70; ++offset) {
            const std::string text =
                recordWith(std::string(static_cast<std::size_t>(offset), 'z') + elements + elements);
            const auto records = readByteRecords(text, reader);
            ASSERT_TRUE(records.has_value()) << nameOf(reader) << ", offset " << offset;
            EXPECT_EQ(writtenAgain(*records), Serializer::run(Unserializer::run(text)))
                << nameOf(reader) << ", offset " << offset;
        }
    }
}

// A fault anywhere in a long array, inside it or at its very end, leaves the text to the
// general reader.
TEST(ByteRecords, LeavesALongArrayWithAFaultAnywhereToTheGeneralReader)
{
    const char* const faults[] = {"i0007", "i1000", "i256", "i260", "i300", "i999", "i-1", "u2",
                                  "i",     "iz",    "z5",   "z05",  "x",    "ai1",  "i1.5"};
    std::string around;
    for (int i = 0; i < 40; ++i)
        around += "i1i22i133z";
    for (const ElementReader reader : elementReaders()) {
        for (const char* fault : faults) {
            for (int offset = 0; offset < 70; ++offset) {
                const std::string before = std::string(static_cast<std::size_t>(offset), 'z') + around.substr(0, 100);
                EXPECT_FALSE(readByteRecords(recordWith(before + fault + around), reader).has_value())
                    << nameOf(reader) << ": " << fault << " at " << offset;
                EXPECT_FALSE(readByteRecords(recordWith(before + fault), reader).has_value())
                    << nameOf(reader) << ": " << fault << " ending at " << offset;
            }
        }
    }
}

// Random arrays, now and then with a fault, of every length around the blocks the readers
// take: every reader answers alike, and what they read is what the general reader reads.
TEST(ByteRecords, EveryReaderReadsRandomArraysAlike)
{
    const char* const faults[] = {"i", "i0007", "i256", "i999", "z5", "x", "ai1", "i-1", "h"};
    std::mt19937 random(2024);
    for (int round = 0; round < 3000; ++round) {
        std::string elements;
        const int count = static_cast<int>(random() % 160);
        const bool faulty = round % 3 == 0;
        for (int i = 0; i < count; ++i) {
            const unsigned pick = random() % 100;
            if (faulty && pick == 0)
                elements += faults[random() % std::size(faults)];
            else if (pick < 20)
                elements += "z";
            else if (pick < 25)
                elements += "i0" + std::to_string(random() % 100);
            else
                elements += "i" + std::to_string(random() % 256);
        }
        const std::string text = recordWith(elements);
        const auto expected = readByteRecords(text, ElementReader::EachElement);
        if (expected) {
            EXPECT_EQ(writtenAgain(*expected), Serializer::run(Unserializer::run(text))) << elements;
        }
        for (const ElementReader reader : elementReaders()) {
            const auto records = readByteRecords(text, reader);
            ASSERT_EQ(records.has_value(), expected.has_value()) << nameOf(reader) << ": " << elements;
            if (records) {
                EXPECT_EQ(writtenAgain(*records), writtenAgain(*expected)) << nameOf(reader) << ": " << elements;
            }
        }
    }
}

struct Case
{
    const char* name;
    std::string text;
    bool read;  // in the writer's layout: read here, or left to the general reader
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class ByteRecordsCases : public ::testing::TestWithParam<Case>
{};

// Whatever is read here is exactly what the general reader reads; the rest it reads alone.
TEST_P(ByteRecordsCases, AgreesWithTheGeneralReaderOrLeavesTheTextToIt)
{
    const Case& c = GetParam();
    for (const ElementReader reader : elementReaders()) {
        SCOPED_TRACE(nameOf(reader));
        const auto records = readByteRecords(c.text, reader);
        ASSERT_EQ(records.has_value(), c.read);
        if (records) {
            EXPECT_EQ(writtenAgain(*records), Serializer::run(Unserializer::run(c.text)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ByteRecordsCases,
    ::testing::Values(
        Case{"OneRecord", "by5:x.png" + RECORD + FIELDS + "ai137zhy6:lengthi2gh", true},
        Case{"ReferencesAndAnEndian",
             "by5:a.png" + RECORD + FIELDS + "ai1i2hy6:lengthi2gy5:b.pngcR1R2zR3i4R4y6:littleR5zR6fR7azhR8i1gh", true},
        Case{"FieldsInAnyOrderSomeMissing", "by1:x" + RECORD + "y6:lengthi3y1:bai5i66i255hgh", true},
        Case{"RepeatedKeyLaterWins", "by1:x" + RECORD + "y1:bai1hgR0" + RECORD.substr(0, 1) + "R1R2ai2hgh", true},
        Case{"EscapedKey", "by7:a%2Fb+c" + RECORD + "y1:bahgh", true},
        Case{"LeadingZeros", "by1:x" + RECORD + "y1:bai007i00i01hgh", true},
        Case{"BytesEndingTheText", "by1:x" + RECORD + "y1:bai1i22i133h", false}, Case{"EmptyMap", "bh", true},
        Case{"TextAfterTheMap", "bhxyz", true}, Case{"NotAMap", "ai1h", false}, Case{"NullRecord", "by1:xnh", false},
        Case{"EscapedFieldName", "by1:x" + RECORD + "y3:%62ahgh", false},
        Case{"FourDigitByte", "by1:x" + RECORD + "y1:bai0007hgh", false},
        Case{"ByteOverRange", "by1:x" + RECORD + "y1:bai256hgh", false},
        Case{"NegativeByte", "by1:x" + RECORD + "y1:bai-1hgh", false},
        Case{"NullRunInBytes", "by1:x" + RECORD + "y1:bau2hgh", false},
        Case{"TagWithoutDigits", "by1:x" + RECORD + "y1:baihgh", false},
        Case{"IntegerWithoutDigits", "by1:x" + RECORD + "y6:lengthigh", false},
        Case{"TenDigitInteger", "by1:x" + RECORD + "y6:lengthi1234567890gh", false},
        Case{"OtherClass", "by1:xcy3:Foogh", false}, Case{"UnknownField", "by1:x" + RECORD + "y3:fooigh", false},
        Case{"ReferenceOutOfTable", "bR0" + RECORD + "gh", false}, Case{"StringPastTheEnd", "by9:x", false},
        Case{"UnclosedMap", "by1:x" + RECORD + "g", false}, Case{"UnclosedRecord", "by1:x" + RECORD, false},
        Case{"UnclosedBytes", "by1:x" + RECORD + "y1:bai1i2", false}));

}  // namespace
}  // namespace pf::sys
