#include <unordered_map>

#include "engine/nrbf/ByteIn.h"
#include "engine/nrbf/Stream.h"

namespace engine::nrbf {

int PrimitiveSize(PrimitiveType t) {
    switch (t) {
    case PrimitiveType::Boolean: case PrimitiveType::Byte: case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16: case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32: case PrimitiveType::UInt32: case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64: case PrimitiveType::UInt64: case PrimitiveType::Double:
    case PrimitiveType::TimeSpan: case PrimitiveType::DateTime: return 8;
    default: return 0;
    }
}

namespace {

bool IsArrayRecord(RecordType t) {
    return t == RecordType::BinaryArray || t == RecordType::ArraySinglePrimitive ||
           t == RecordType::ArraySingleObject || t == RecordType::ArraySingleString;
}

class Parser : ByteIn {
public:
    Parser(std::span<const uint8_t> bytes, Stream& s, std::string& error, const Limits& limits)
        : ByteIn(bytes, error, limits), s_(s) {}

    bool Run();

private:
    // A record whose members or elements are being read.
    struct Frame {
        uint32_t record;
        uint32_t next = 0;      // members: next member index
        int64_t remaining = 0;  // elements (or members) still to read
        bool isArray = false;
    };

    bool NewId(int32_t id, uint32_t record) {
        if (id == 0) return Fail("object id 0");
        if (!ids_.emplace(id, record).second) return Fail("duplicate object id " + std::to_string(id));
        return true;
    }
    bool AddRecord(Record r, uint32_t& index) {
        if (s_.records.size() >= limits_.maxRecords) return Fail("too many records");
        index = uint32_t(s_.records.size());
        s_.records.push_back(r);
        return true;
    }
    bool MemberTypeInfo(ClassMeta& c);
    bool AdditionalInfo(MemberType& t);
    bool ClassRecord(RecordType type, uint32_t& index);
    bool ArrayRecord(RecordType type, uint32_t& index);
    bool Library();
    // Reads one record in a value position (member, element or top level) into `v`.
    bool ValueRecord(Value& v, Frame* frame, bool topLevel);
    bool PushFrame(uint32_t record);
    bool Finish();

    Stream& s_;
    std::vector<Frame> stack_;
    std::vector<std::pair<uint32_t, Value>> pending_;  // (owner record, value) in stream order
    std::unordered_map<int32_t, uint32_t> ids_;          // object id -> record
    std::unordered_map<int32_t, uint32_t> metadata_;     // class record id -> class index
    std::unordered_map<int32_t, uint32_t> libraryIds_;
};

bool Parser::AdditionalInfo(MemberType& t) {
    switch (t.binary) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        return PrimitiveCode(t.primitive);
    case BinaryType::SystemClass:
    case BinaryType::Class: {
        std::string name;
        if (!Str(name)) return false;
        t.name = uint32_t(s_.names.size());
        s_.names.push_back(std::move(name));
        if (t.binary == BinaryType::Class && !I32(t.libraryId)) return false;
        return true;
    }
    case BinaryType::String: case BinaryType::Object: case BinaryType::ObjectArray: case BinaryType::StringArray:
        return true;
    }
    return Fail("unknown binary type " + std::to_string(int(t.binary)));
}

bool Parser::MemberTypeInfo(ClassMeta& c) {
    c.memberTypes.resize(c.memberNames.size());
    for (auto& t : c.memberTypes) {
        uint8_t b;
        if (!U8(b)) return false;
        if (b > uint8_t(BinaryType::PrimitiveArray)) return Fail("unknown binary type " + std::to_string(int(b)));
        t.binary = BinaryType(b);
    }
    for (auto& t : c.memberTypes)
        if (!AdditionalInfo(t)) return false;
    return true;
}

bool Parser::ClassRecord(RecordType type, uint32_t& index) {
    Record r;
    r.type = type;
    if (type == RecordType::ClassWithId) {
        if (!I32(r.objectId) || !I32(r.metadataId)) return false;
        auto it = metadata_.find(r.metadataId);
        if (it == metadata_.end())
            return Fail("ClassWithId refers to unknown class metadata " + std::to_string(r.metadataId));
        r.classIndex = it->second;
    } else {
        ClassMeta c;
        c.recordType = type;
        int32_t count;
        if (!I32(c.objectId) || !Str(c.name) || !I32(count)) return false;
        if (count < 0 || uint32_t(count) > limits_.maxMembers || uint32_t(count) > Left())
            return Fail("class " + c.name + " has a bad member count " + std::to_string(count));
        c.memberNames.resize(size_t(count));
        for (auto& n : c.memberNames)
            if (!Str(n)) return false;
        c.hasTypes = type == RecordType::ClassWithMembersAndTypes ||
                     type == RecordType::SystemClassWithMembersAndTypes;
        if (c.hasTypes && !MemberTypeInfo(c)) return false;
        if (type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers) {
            if (!I32(c.libraryId)) return false;
            if (!libraryIds_.count(c.libraryId))
                return Fail("class " + c.name + " names unknown library " + std::to_string(c.libraryId));
        }
        r.objectId = c.objectId;
        r.classIndex = uint32_t(s_.classes.size());
        if (!metadata_.emplace(c.objectId, r.classIndex).second)
            return Fail("duplicate object id " + std::to_string(c.objectId));
        s_.classes.push_back(std::move(c));
    }
    if (!AddRecord(r, index) || !NewId(r.objectId, index)) return false;
    return PushFrame(index);
}

bool Parser::ArrayRecord(RecordType type, uint32_t& index) {
    Record r;
    r.type = type;
    if (!I32(r.objectId)) return false;
    if (type == RecordType::BinaryArray) {
        uint8_t at;
        if (!U8(at)) return false;
        if (at > uint8_t(BinaryArrayType::RectangularOffset)) return Fail("unknown array kind " + std::to_string(at));
        r.arrayType = BinaryArrayType(at);
        if (!I32(r.rank)) return false;
        if (r.rank < 1 || r.rank > 32) return Fail("array rank " + std::to_string(r.rank));
        bool offsets = r.arrayType >= BinaryArrayType::SingleOffset;
        r.dimOff = uint32_t(s_.dims.size());
        int64_t total = 1;
        for (int i = 0; i < r.rank; ++i) {
            int32_t n;
            if (!I32(n)) return false;
            if (n < 0) return Fail("negative array length");
            total *= n;
            if (total > limits_.maxArrayLength) return Fail("array of " + std::to_string(total) + " elements is too long");
            s_.dims.push_back(n);
        }
        for (int i = 0; offsets && i < r.rank; ++i) {
            int32_t n;
            if (!I32(n)) return false;
            s_.dims.push_back(n);
        }
        r.length = int32_t(total);
        uint8_t b;
        if (!U8(b)) return false;
        if (b > uint8_t(BinaryType::PrimitiveArray)) return Fail("unknown binary type " + std::to_string(int(b)));
        r.elem.binary = BinaryType(b);
        if (!AdditionalInfo(r.elem)) return false;
    } else {
        if (!I32(r.length)) return false;
        if (r.length < 0 || r.length > limits_.maxArrayLength)
            return Fail("bad array length " + std::to_string(r.length));
        if (type == RecordType::ArraySinglePrimitive) {
            uint8_t b;
            if (!U8(b)) return false;
            r.elem.binary = BinaryType::Primitive;
            r.elem.primitive = PrimitiveType(b);
            if (PrimitiveSize(r.elem.primitive) == 0) return Fail("unsupported primitive type " + std::to_string(int(b)));
        } else {
            r.elem.binary = type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
        }
    }
    if (r.elem.binary == BinaryType::Primitive) {
        uint64_t n = uint64_t(r.length) * uint64_t(PrimitiveSize(r.elem.primitive));
        if (n > Left()) return Fail("array of " + std::to_string(r.length) + " elements runs past the end of the stream");
        r.dataOff = uint32_t(s_.blob.size());
        r.dataLen = uint32_t(n);
        s_.blob.insert(s_.blob.end(), p_, p_ + n);
        p_ += n;
        return AddRecord(r, index) && NewId(r.objectId, index);
    }
    if (!AddRecord(r, index) || !NewId(r.objectId, index)) return false;
    return PushFrame(index);
}

bool Parser::PushFrame(uint32_t record) {
    const Record& r = s_.records[record];
    Frame f{record};
    if (IsArrayRecord(r.type)) {
        f.isArray = true;
        f.remaining = r.length;
    } else {
        f.remaining = int64_t(s_.classes[r.classIndex].memberNames.size());
    }
    if (f.remaining == 0) return true;
    if (stack_.size() >= limits_.maxDepth) return Fail("records nested too deeply");
    stack_.push_back(f);
    return true;
}

bool Parser::Library() {
    nrbf::Library lib;
    if (!I32(lib.id) || !Str(lib.name)) return false;
    if (!libraryIds_.emplace(lib.id, uint32_t(s_.libraries.size())).second)
        return Fail("duplicate library id " + std::to_string(lib.id));
    lib.beforeRecord = uint32_t(s_.records.size());
    s_.libraries.push_back(std::move(lib));
    return true;
}

bool Parser::ValueRecord(Value& v, Frame* frame, bool topLevel) {
    uint8_t t;
    for (;;) {
        if (!U8(t)) return false;
        if (t != uint8_t(RecordType::BinaryLibrary)) break;
        if (!Library()) return false;
    }
    auto type = RecordType(t);
    if (topLevel && (type == RecordType::ObjectNull || type == RecordType::MemberReference ||
                     type == RecordType::MemberPrimitiveTyped || type == RecordType::ObjectNullMultiple ||
                     type == RecordType::ObjectNullMultiple256))
        return Fail("record type " + std::to_string(t) + " at top level");
    switch (type) {
    case RecordType::ObjectNull:
        v.kind = Value::Kind::Null;
        return true;
    case RecordType::ObjectNullMultiple:
    case RecordType::ObjectNullMultiple256: {
        if (!frame || !frame->isArray) return Fail("multiple nulls outside an array");
        int32_t n;
        if (type == RecordType::ObjectNullMultiple) {
            if (!I32(n)) return false;
        } else {
            uint8_t b;
            if (!U8(b)) return false;
            n = b;
        }
        if (n < 1 || n > frame->remaining) return Fail("null count " + std::to_string(n) + " exceeds the array");
        v.kind = Value::Kind::NullMultiple;
        v.short256 = type == RecordType::ObjectNullMultiple256;
        v.id = n;
        return true;
    }
    case RecordType::MemberReference:
        v.kind = Value::Kind::Reference;
        return I32(v.id);
    case RecordType::MemberPrimitiveTyped: {
        uint8_t b;
        if (!U8(b)) return false;
        v.kind = Value::Kind::Boxed;
        v.primitive = PrimitiveType(b);
        return Primitive(v.primitive, v.bits);
    }
    case RecordType::BinaryObjectString: {
        Record r;
        r.type = type;
        const uint8_t* d;
        if (!I32(r.objectId) || !StringBytes(d, r.dataLen)) return false;
        r.dataOff = uint32_t(s_.blob.size());
        s_.blob.insert(s_.blob.end(), d, d + r.dataLen);
        v.kind = Value::Kind::Record;
        return AddRecord(r, v.record) && NewId(r.objectId, v.record);
    }
    case RecordType::ClassWithId: case RecordType::SystemClassWithMembers: case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes: case RecordType::ClassWithMembersAndTypes:
        v.kind = Value::Kind::Record;
        return ClassRecord(type, v.record);
    case RecordType::BinaryArray: case RecordType::ArraySinglePrimitive: case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString:
        v.kind = Value::Kind::Record;
        return ArrayRecord(type, v.record);
    default:
        return Fail("unexpected record type " + std::to_string(t));
    }
}

bool Parser::Run() {
    uint8_t t;
    if (!U8(t)) return false;
    if (t != uint8_t(RecordType::SerializedStreamHeader)) return Fail("not an MS-NRBF stream (no header record)");
    if (!I32(s_.rootId) || !I32(s_.headerId) || !I32(s_.majorVersion) || !I32(s_.minorVersion)) return false;
    if (s_.majorVersion != 1 || s_.minorVersion != 0) return Fail("unsupported stream version");
    for (;;) {
        if (stack_.empty()) {
            // Top level: the next record, a library or the end.
            if (Left() >= 1 && *p_ == uint8_t(RecordType::MessageEnd)) {
                ++p_;
                break;
            }
            Value v;
            if (!ValueRecord(v, nullptr, true)) return false;
            s_.topLevel.push_back(v.record);
            continue;
        }
        Frame& f = stack_.back();
        uint32_t owner = f.record;
        if (f.remaining == 0) {
            stack_.pop_back();
            continue;
        }
        const Record& r = s_.records[owner];
        Value v;
        if (!f.isArray) {
            const ClassMeta& c = s_.classes[r.classIndex];
            uint32_t i = f.next++;
            f.remaining--;
            if (c.hasTypes && c.memberTypes[i].binary == BinaryType::Primitive) {
                v.kind = Value::Kind::Primitive;
                v.primitive = c.memberTypes[i].primitive;
                if (!Primitive(v.primitive, v.bits)) return false;
            } else {
                if (!ValueRecord(v, &stack_.back(), false)) return false;
            }
        } else {
            size_t fi = stack_.size() - 1;
            if (!ValueRecord(v, &stack_.back(), false)) return false;
            stack_[fi].remaining -= v.kind == Value::Kind::NullMultiple ? v.id : 1;
        }
        s_.records[owner].valueCount++;
        pending_.emplace_back(owner, v);
    }
    if (p_ != end_) return Fail("bytes after the end of the stream");
    return Finish();
}

bool Parser::Finish() {
    // Give each record its values as one contiguous range.
    uint32_t off = 0;
    for (auto& r : s_.records) {
        r.valueOff = off;
        off += r.valueCount;
        r.valueCount = 0;
    }
    s_.values.resize(off);
    for (auto& [owner, v] : pending_) {
        Record& r = s_.records[owner];
        s_.values[r.valueOff + r.valueCount++] = v;
    }
    pending_.clear();
    pending_.shrink_to_fit();
    for (auto& v : s_.values) {
        if (v.kind != Value::Kind::Reference) continue;
        auto it = ids_.find(v.id);
        if (it == ids_.end()) return Fail("reference to missing object " + std::to_string(v.id));
        v.record = it->second;
    }
    auto root = ids_.find(s_.rootId);
    if (root == ids_.end()) return Fail("root object " + std::to_string(s_.rootId) + " is missing");
    s_.rootRecord = root->second;
    for (const auto& c : s_.classes)
        for (const auto& t : c.memberTypes)
            if (t.binary == BinaryType::Class && !libraryIds_.count(t.libraryId))
                return Fail("class " + c.name + " names unknown library " + std::to_string(t.libraryId));
    for (const auto& r : s_.records)
        if (r.type == RecordType::BinaryArray && r.elem.binary == BinaryType::Class &&
            !libraryIds_.count(r.elem.libraryId))
            return Fail("array names unknown library " + std::to_string(r.elem.libraryId));
    return true;
}

}  // namespace

bool ReadStream(std::span<const uint8_t> bytes, Stream& out, std::string& error, const Limits& limits) {
    out = Stream{};
    error.clear();
    out.byteSize = bytes.size();
    Parser p(bytes, out, error, limits);
    if (p.Run()) return true;
    if (error.empty()) error = "bad stream";
    return false;
}

}  // namespace engine::nrbf
