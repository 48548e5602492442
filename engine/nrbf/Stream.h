#pragma once
// The neutral record model of an MS-NRBF stream: every record as the stream holds it, in stream order, so that
// writing it again gives the same bytes. Records live in flat arrays (no allocation per record): a record's
// member values or array elements are a range of `values`, its text or primitive array bytes a range of `blob`.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::nrbf {

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
    Primitive = 0, String = 1, Object = 2, SystemClass = 3, Class = 4, ObjectArray = 5, StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
    None = 0, Boolean = 1, Byte = 2, Char = 3, Decimal = 5, Double = 6, Int16 = 7, Int32 = 8, Int64 = 9,
    SByte = 10, Single = 11, TimeSpan = 12, DateTime = 13, UInt16 = 14, UInt32 = 15, UInt64 = 16, Null = 17,
    String = 18,
};

enum class BinaryArrayType : uint8_t {
    Single = 0, Jagged = 1, Rectangular = 2, SingleOffset = 3, JaggedOffset = 4, RectangularOffset = 5,
};

// Whether a record may be referenced from more than one place. The standard serializer shares a string instance,
// the one empty store of all empty lists of an element type, and member-less system objects such as the one
// default comparer of a key type, which every dictionary with that key type names. These the one-pass reader binds
// wherever they are named; any other object named twice it leaves to the neutral model (see ObjectInCycle).
inline bool IsShareable(RecordType type, bool systemClass, int64_t membersOrLength) {
    switch (type) {
    case RecordType::BinaryObjectString: return true;
    case RecordType::BinaryArray: case RecordType::ArraySinglePrimitive: case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString: return membersOrLength == 0;
    default: return systemClass && membersOrLength == 0;
    }
}

// Bytes of one fixed-size primitive, 0 for the ones we do not read (Char, Decimal, Null, String).
int PrimitiveSize(PrimitiveType t);

// The declared type of a member or of array elements, with its additional info.
struct MemberType {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive, PrimitiveArray
    uint32_t name = 0;                              // SystemClass, Class: index into Stream::names
    int32_t libraryId = 0;                          // Class
};

// The metadata of one class record (shared by the ClassWithId records that refer to it).
struct ClassMeta {
    int32_t objectId = 0;  // of the record that defined it
    RecordType recordType = RecordType::ClassWithMembersAndTypes;
    std::string name;
    int32_t libraryId = 0;  // 0 for system classes
    bool hasTypes = true;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;  // empty when !hasTypes
};

// One member value or array element.
struct Value {
    enum class Kind : uint8_t { Primitive, Boxed, Null, NullMultiple, Reference, Record };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive, Boxed
    bool short256 = false;                         // NullMultiple: written as ObjectNullMultiple256
    int32_t id = 0;                                // Reference: the id; NullMultiple: the count
    uint32_t record = 0;                           // Record, Reference (resolved): index into Stream::records
    uint64_t bits = 0;                             // Primitive, Boxed: the raw little-endian value
};

struct Record {
    RecordType type = RecordType::ObjectNull;
    BinaryArrayType arrayType = BinaryArrayType::Single;
    int32_t objectId = 0;
    int32_t metadataId = 0;   // ClassWithId
    uint32_t classIndex = 0;  // class records: index into Stream::classes
    uint32_t dataOff = 0, dataLen = 0;  // BinaryObjectString text, primitive array bytes: range of Stream::blob
    uint32_t valueOff = 0, valueCount = 0;  // members or elements: range of Stream::values
    int32_t length = 0;                    // arrays: element count
    int32_t rank = 1;                      // BinaryArray
    uint32_t dimOff = 0;                   // BinaryArray: rank lengths then (offset kinds) rank lower bounds
    MemberType elem;                       // arrays: element type
};

struct Library {
    int32_t id = 0;
    std::string name;
    uint32_t beforeRecord = 0;  // written just before this record (records.size() for before MessageEnd)
};

struct Stream {
    int32_t rootId = 0;
    uint32_t rootRecord = 0;  // index of the root object's record
    int32_t headerId = -1;
    int32_t majorVersion = 1;
    int32_t minorVersion = 0;
    std::vector<Library> libraries;
    std::vector<ClassMeta> classes;
    std::vector<std::string> names;
    std::vector<Record> records;
    std::vector<Value> values;
    std::vector<int32_t> dims;
    std::vector<uint8_t> blob;
    std::vector<uint32_t> topLevel;  // records written at top level, in order
    size_t byteSize = 0;             // of the stream it was read from

    std::string_view Text(const Record& r) const {
        return {reinterpret_cast<const char*>(blob.data()) + r.dataOff, r.dataLen};
    }
    std::span<const Value> Values(const Record& r) const { return {values.data() + r.valueOff, r.valueCount}; }
    const ClassMeta& Class(const Record& r) const { return classes[r.classIndex]; }
    bool IsClass(const Record& r) const {
        return r.type == RecordType::ClassWithId || r.type == RecordType::SystemClassWithMembers ||
               r.type == RecordType::ClassWithMembers || r.type == RecordType::SystemClassWithMembersAndTypes ||
               r.type == RecordType::ClassWithMembersAndTypes;
    }
};

// Limits that keep a hostile stream from costing more than a small multiple of its size.
struct Limits {
    uint32_t maxRecords = 1u << 24;
    uint32_t maxDepth = 64;           // nesting of inline records
    int32_t maxArrayLength = 1 << 26;
    uint32_t maxStringBytes = 1u << 26;
    uint32_t maxMembers = 1u << 16;
};

// The most memory a bound list may take when decoding a stream of `byteSize` bytes (nulls compress, so element
// counts alone do not bound it).
inline uint64_t ListMemoryCap(size_t byteSize) { return 64 * uint64_t(byteSize) + (1u << 20); }

// The standard serializer writes an object once and names it again by reference wherever the same instance
// appears, so one record may be reached from several places; a value tree reads it as a copy in each. An object
// that reaches itself (through any chain of members, elements or references) cannot be a value tree: this gives
// the id of one such object reachable from `record`, or 0 when there is none.
int32_t ObjectInCycle(const Stream& s, uint32_t record);

// Reads a whole stream (header to MessageEnd) into the model; checks every length, id and reference.
bool ReadStream(std::span<const uint8_t> bytes, Stream& out, std::string& error, const Limits& limits = {});
// Writes the model back as bytes.
std::vector<uint8_t> WriteStream(const Stream& s);

}  // namespace engine::nrbf
