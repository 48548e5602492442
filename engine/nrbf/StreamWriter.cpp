/*
 * Serialises a Stream to the bytes of the .NET binary format. After the stream header, the records
 * are written depth first from s.topLevel: WriteHeader emits what precedes a record's values, and
 * the loop in WriteStream emits the values, starting a nested record at the place where its value
 * stands. Library records are slipped in by record index, and an end marker closes the output. An
 * explicit stack replaces recursion, so deep nesting does not use up the call stack.
 */
#include "engine/nrbf/ByteOut.h"
#include "engine/nrbf/Stream.h"

namespace engine::nrbf {
namespace {

using Out = ByteOut;

// Writes what a reader needs beyond the type byte: the primitive's code, the class name, or the
// class name and library id. The other kinds have nothing to add, and an extra byte here would
// shift everything after it.
void WriteAdditional(Out& o, const Stream& s, const MemberType& t) {
    switch (t.binary) {
    case BinaryType::Primitive: case BinaryType::PrimitiveArray: o.U8(uint8_t(t.primitive)); break;
    case BinaryType::SystemClass: o.Str(s.names[t.name]); break;
    case BinaryType::Class: o.Str(s.names[t.name]); o.I32(t.libraryId); break;
    default: break;
    }
}

void WriteHeader(Out& o, const Stream& s, const Record& r) {
    o.U8(uint8_t(r.type));
    switch (r.type) {
    case RecordType::ClassWithId:
        o.I32(r.objectId);
        o.I32(r.metadataId);
        break;
    case RecordType::SystemClassWithMembers: case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes: case RecordType::ClassWithMembersAndTypes: {
        const ClassMeta& c = s.classes[r.classIndex];
        o.I32(r.objectId);
        o.Str(c.name);
        o.I32(int32_t(c.memberNames.size()));
        for (const auto& n : c.memberNames) o.Str(n);
        if (c.hasTypes) {
            // The format wants all the type bytes first and then the extra data in the same member
            // order, hence two loops. For an int and a string member that is two type bytes, then
            // one primitive code.
            for (const auto& t : c.memberTypes) o.U8(uint8_t(t.binary));
            for (const auto& t : c.memberTypes) WriteAdditional(o, s, t);
        }
        // The system class records carry no library id.
        if (r.type == RecordType::ClassWithMembersAndTypes || r.type == RecordType::ClassWithMembers)
            o.I32(c.libraryId);
        break;
    }
    case RecordType::BinaryObjectString:
        o.I32(r.objectId);
        o.Str(s.Text(r));
        break;
    case RecordType::BinaryArray: {
        o.I32(r.objectId);
        o.U8(uint8_t(r.arrayType));
        o.I32(r.rank);
        // The offset kinds store a lower bound per dimension after the lengths, so rank 2 takes
        // four integers instead of two. The comparison relies on those kinds coming last in the
        // enum.
        int n = r.arrayType >= BinaryArrayType::SingleOffset ? 2 * r.rank : r.rank;
        for (int i = 0; i < n; ++i) o.I32(s.dims[r.dimOff + uint32_t(i)]);
        o.U8(uint8_t(r.elem.binary));
        WriteAdditional(o, s, r.elem);
        break;
    }
    case RecordType::ArraySinglePrimitive:
        o.I32(r.objectId);
        o.I32(r.length);
        o.U8(uint8_t(r.elem.primitive));
        break;
    case RecordType::ArraySingleObject: case RecordType::ArraySingleString:
        o.I32(r.objectId);
        o.I32(r.length);
        break;
    default: break;
    }
}

}  // namespace

std::vector<uint8_t> WriteStream(const Stream& s) {
    std::vector<uint8_t> bytes;
    // A size guess that saves reallocations; the vector still grows if it is too small.
    bytes.reserve(s.blob.size() + s.values.size() * 5 + 64);
    Out o(bytes);
    o.U8(0);
    o.I32(s.rootId);
    o.I32(s.headerId);
    o.I32(s.majorVersion);
    o.I32(s.minorVersion);
    size_t lib = 0;
    // The cursor moves forward only, so a library is written once, and s.libraries must be ordered
    // by beforeRecord. With libraries before records 0 and 3, begin(0) writes the first and
    // begin(3) the second.
    auto librariesBefore = [&](uint32_t record) {
        while (lib < s.libraries.size() && s.libraries[lib].beforeRecord <= record) {
            o.U8(uint8_t(RecordType::BinaryLibrary));
            o.I32(s.libraries[lib].id);
            o.Str(s.libraries[lib].name);
            ++lib;
        }
    };
    struct Frame {
        uint32_t record;
        uint32_t next;
    };
    std::vector<Frame> stack;
    auto begin = [&](uint32_t index) {
        librariesBefore(index);
        const Record& r = s.records[index];
        WriteHeader(o, s, r);
        // WriteHeader has already written a string's text, so copying its data here would repeat
        // it.
        if (r.dataLen && r.type != RecordType::BinaryObjectString)
            bytes.insert(bytes.end(), s.blob.begin() + r.dataOff, s.blob.begin() + r.dataOff + r.dataLen);
        // A record without values is complete at this point and needs no frame.
        if (r.valueCount) stack.push_back({index, 0});
    };
    for (uint32_t top : s.topLevel) {
        begin(top);
        while (!stack.empty()) {
            Frame& f = stack.back();
            const Record& r = s.records[f.record];
            if (f.next == r.valueCount) {
                stack.pop_back();
                continue;
            }
            // Step past the value before acting on it: begin may push a frame and reallocate the
            // stack, which leaves f dangling. When the nested record is done, this frame resumes
            // at the following value.
            const Value& v = s.values[r.valueOff + f.next++];
            switch (v.kind) {
            // No type byte goes out, as the class or array header has already given the type; a
            // boxed value has to bring its own.
            case Value::Kind::Primitive: o.Bits(v.bits, PrimitiveSize(v.primitive)); break;
            case Value::Kind::Boxed:
                o.U8(uint8_t(RecordType::MemberPrimitiveTyped));
                o.U8(uint8_t(v.primitive));
                o.Bits(v.bits, PrimitiveSize(v.primitive));
                break;
            case Value::Kind::Null: o.U8(uint8_t(RecordType::ObjectNull)); break;
            case Value::Kind::NullMultiple:
                if (v.short256) {
                    o.U8(uint8_t(RecordType::ObjectNullMultiple256));
                    // The short form has one byte for the count, so v.id must be within 0..255.
                    o.U8(uint8_t(v.id));
                } else {
                    o.U8(uint8_t(RecordType::ObjectNullMultiple));
                    o.I32(v.id);
                }
                break;
            case Value::Kind::Reference:
                o.U8(uint8_t(RecordType::MemberReference));
                o.I32(v.id);
                break;
            case Value::Kind::Record: begin(v.record); break;
            }
        }
    }
    // Libraries that come after the last record are still pending here.
    librariesBefore(uint32_t(s.records.size()));
    o.U8(uint8_t(RecordType::MessageEnd));
    return bytes;
}

}  // namespace engine::nrbf
