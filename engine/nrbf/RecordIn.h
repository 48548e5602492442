#pragma once
// The one reading of the stream's records, shared by both readers (the neutral model's and the direct binder's):
// the header, the record dispatch in a value position, library, class and array definitions, and every limit and
// consistency check on them. A reader derives from RecordIn<Reader> and handles what the records mean:
//   bool OnLibrary(int32_t id, std::string_view name);
//   bool OnNull(Ctx&);                 bool OnNulls(Ctx&, int32_t count, bool short256);
//   bool OnReference(Ctx&, int32_t id); bool OnBoxed(Ctx&, PrimitiveType, uint64_t bits);
//   bool OnString(Ctx&, int32_t id, std::string_view text, bool top);
//   bool OnClass(Ctx&, RecordType, const ClassDef&, bool top);
//   bool OnArray(Ctx&, const ArrayDef&, bool top);
//   std::vector<MemberDef>& Members();  (where class definitions put their members)
// Everything here is inline: the direct reader decodes through it in its inner loops.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/nrbf/ByteIn.h"
#include "engine/nrbf/Stream.h"

namespace engine::nrbf {

// One member of a class definition, as views into the input.
struct MemberDef {
    std::string_view name;
    MemberType type;             // `type.name` is not set here: the class name is `className`
    std::string_view className;  // SystemClass, Class
};

// A class record's head: a definition (members in Members() from memberOff), or for ClassWithId the id of the
// record whose definition it reuses. Object ids are checked where the reader claims them (ObjectId).
struct ClassDef {
    int32_t id;
    int32_t metadataId;      // ClassWithId
    // Definitions only (ClassHead sets them for a definition, leaves them for ClassWithId):
    std::string_view name;
    uint32_t memberOff, memberCount;
    bool hasTypes;
    bool system;             // a framework class (no library)
    int32_t libraryId;
};

struct ArrayDef {
    RecordType type = RecordType::ArraySingleObject;
    BinaryArrayType arrayType = BinaryArrayType::Single;
    int32_t id = 0;
    int32_t rank = 1;
    int32_t length = 0;          // elements in all
    MemberType elem;             // `elem.name` is not set here: the class name is `elemClass`
    std::string_view elemClass;
    int32_t dims[64];            // BinaryArray: rank lengths, then (offset kinds) rank lower bounds
    int dimCount = 0;
    const uint8_t* data = nullptr;  // primitive elements: their bytes in the input
    uint32_t dataLen = 0;
};

inline bool IsClassRecordType(RecordType t) {
    return t == RecordType::ClassWithId || t == RecordType::SystemClassWithMembers ||
           t == RecordType::ClassWithMembers || t == RecordType::SystemClassWithMembersAndTypes ||
           t == RecordType::ClassWithMembersAndTypes;
}
inline bool IsArrayRecordType(RecordType t) {
    return t == RecordType::BinaryArray || t == RecordType::ArraySinglePrimitive ||
           t == RecordType::ArraySingleObject || t == RecordType::ArraySingleString;
}

template <class Reader>
class RecordIn : protected ByteIn {
protected:
    using ByteIn::ByteIn;

    Reader& Self() { return static_cast<Reader&>(*this); }

    // The SerializedStreamHeader record that opens every stream.
    bool StreamHeader(int32_t& rootId, int32_t& headerId) {
        uint8_t t;
        if (!U8(t)) return false;
        if (t != uint8_t(RecordType::SerializedStreamHeader)) return Fail("not an MS-NRBF stream (no header record)");
        int32_t major, minor;
        if (!I32(rootId) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
        if (major != 1 || minor != 0) return Fail("unsupported stream version");
        return true;
    }
    // At the top level: consumes the MessageEnd record when it is next.
    bool AtMessageEnd() {
        if (p_ == end_ || *p_ != uint8_t(RecordType::MessageEnd)) return false;
        ++p_;
        return true;
    }
    // After MessageEnd: nothing may follow, and every library a member type named must have been defined.
    bool Finished() {
        if (p_ != end_) return Fail("bytes after the end of the stream");
        for (int32_t lib : usedLibraries_)
            if (!libraries_.count(lib)) return Fail("a member type names unknown library " + std::to_string(lib));
        return true;
    }

    // One more object record; the stream may hold at most Limits::maxRecords.
    bool CountRecord() {
        if (records_ >= limits_.maxRecords) return Fail("too many records");
        ++records_;
        return true;
    }
    bool RoomForRecord() const { return records_ < limits_.maxRecords; }
    // A record about to be entered below `depth` open ones.
    [[gnu::always_inline]] bool Nest(size_t depth) {
        if (depth >= limits_.maxDepth) return Fail("records nested too deeply");
        return true;
    }
    bool ObjectId(int32_t id) {
        if (id == 0) return Fail("object id 0");
        return true;
    }

    // Reads one record in a value position (a member, an element, or the top level when `top`) and hands it to
    // the reader. `arrayLeft`: the elements still to read when the position is in an array, else -1.
    template <class Ctx>
    bool ValueRecord(Ctx& ctx, bool top, int64_t arrayLeft) {
        uint8_t b;
        for (;;) {
            if (!U8(b)) return false;
            if (b != uint8_t(RecordType::BinaryLibrary)) break;
            if (!Library()) return false;
        }
        auto type = RecordType(b);
        if (top && (type == RecordType::ObjectNull || type == RecordType::MemberReference ||
                    type == RecordType::MemberPrimitiveTyped || type == RecordType::ObjectNullMultiple ||
                    type == RecordType::ObjectNullMultiple256))
            return Fail("record type " + std::to_string(b) + " at top level");
        switch (type) {
        case RecordType::ObjectNull: return Self().OnNull(ctx);
        case RecordType::ObjectNullMultiple:
        case RecordType::ObjectNullMultiple256: {
            if (arrayLeft < 0) return Fail("multiple nulls outside an array");
            int32_t n;
            if (type == RecordType::ObjectNullMultiple) {
                if (!I32(n)) return false;
            } else {
                uint8_t c;
                if (!U8(c)) return false;
                n = c;
            }
            if (n < 1 || n > arrayLeft) return Fail("null count " + std::to_string(n) + " exceeds the array");
            return Self().OnNulls(ctx, n, type == RecordType::ObjectNullMultiple256);
        }
        case RecordType::MemberReference: {
            int32_t id;
            return I32(id) && Self().OnReference(ctx, id);
        }
        case RecordType::MemberPrimitiveTyped: {
            uint8_t c;
            uint64_t bits;
            if (!U8(c) || !Primitive(PrimitiveType(c), bits)) return false;
            return Self().OnBoxed(ctx, PrimitiveType(c), bits);
        }
        case RecordType::BinaryObjectString: {
            int32_t id;
            std::string_view text;
            if (!I32(id) || !Str(text)) return false;
            return Self().OnString(ctx, id, text, top);
        }
        case RecordType::ClassWithId: {
            // The common record of a table's rows: kept inline.
            ClassDef c;
            if (!I32(c.id) || !I32(c.metadataId)) return false;
            return Self().OnClass(ctx, type, c, top);
        }
        default:
            if (IsClassRecordType(type)) return ClassRecord(ctx, type, top);
            if (IsArrayRecordType(type)) return ArrayRecord(ctx, type, top);
            return Fail("unexpected record type " + std::to_string(b));
        }
    }

private:
    template <class Ctx>
    [[gnu::noinline]] bool ClassRecord(Ctx& ctx, RecordType type, bool top) {
        ClassDef c;
        if (!ClassHead(type, c)) return false;
        return Self().OnClass(ctx, type, c, top);
    }
    template <class Ctx>
    [[gnu::noinline]] bool ArrayRecord(Ctx& ctx, RecordType type, bool top) {
        ArrayDef a;
        if (!ArrayHead(type, a)) return false;
        return Self().OnArray(ctx, a, top);
    }

    bool Library() {
        int32_t id;
        std::string_view name;
        if (!I32(id) || !Str(name)) return false;
        if (!libraries_.insert(id).second) return Fail("duplicate library id " + std::to_string(id));
        return Self().OnLibrary(id, name);
    }
    bool BinaryTypeCode(BinaryType& t) {
        uint8_t b;
        if (!U8(b)) return false;
        if (b > uint8_t(BinaryType::PrimitiveArray)) return Fail("unknown binary type " + std::to_string(int(b)));
        t = BinaryType(b);
        return true;
    }
    // The additional information of a member or element type whose binary type is set.
    bool TypeInfo(MemberType& t, std::string_view& className) {
        switch (t.binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            return PrimitiveCode(t.primitive);
        case BinaryType::SystemClass:
        case BinaryType::Class:
            if (!Str(className)) return false;
            if (t.binary == BinaryType::Class) {
                if (!I32(t.libraryId)) return false;
                if (usedLibraries_.empty() || usedLibraries_.back() != t.libraryId) usedLibraries_.push_back(t.libraryId);
            }
            return true;
        case BinaryType::String: case BinaryType::Object: case BinaryType::ObjectArray: case BinaryType::StringArray:
            return true;
        }
        return Fail("unknown binary type " + std::to_string(int(t.binary)));
    }
    // A class definition (any class record but ClassWithId).
    bool ClassHead(RecordType type, ClassDef& c) {
        c.metadataId = 0;
        c.libraryId = 0;
        int32_t count;
        if (!I32(c.id) || !Str(c.name) || !I32(count)) return false;
        if (count < 0 || uint32_t(count) > limits_.maxMembers || uint32_t(count) > Left())
            return Fail("class " + std::string(c.name) + " has a bad member count " + std::to_string(count));
        std::vector<MemberDef>& members = Self().Members();
        c.memberOff = uint32_t(members.size());
        c.memberCount = uint32_t(count);
        members.resize(members.size() + size_t(count));
        MemberDef* m = members.data() + c.memberOff;
        for (uint32_t i = 0; i < c.memberCount; ++i)
            if (!Str(m[i].name)) return false;
        c.hasTypes = type == RecordType::ClassWithMembersAndTypes || type == RecordType::SystemClassWithMembersAndTypes;
        c.system = type == RecordType::SystemClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes;
        if (c.hasTypes) {
            for (uint32_t i = 0; i < c.memberCount; ++i)
                if (!BinaryTypeCode(m[i].type.binary)) return false;
            for (uint32_t i = 0; i < c.memberCount; ++i)
                if (!TypeInfo(m[i].type, m[i].className)) return false;
        }
        if (!c.system) {
            if (!I32(c.libraryId)) return false;
            if (!libraries_.count(c.libraryId))
                return Fail("class " + std::string(c.name) + " names unknown library " + std::to_string(c.libraryId));
        }
        return true;
    }
    bool ArrayHead(RecordType type, ArrayDef& a) {
        a.type = type;
        if (!I32(a.id)) return false;
        if (type == RecordType::BinaryArray) {
            uint8_t at;
            if (!U8(at)) return false;
            if (at > uint8_t(BinaryArrayType::RectangularOffset)) return Fail("unknown array kind " + std::to_string(at));
            a.arrayType = BinaryArrayType(at);
            if (!I32(a.rank)) return false;
            if (a.rank < 1 || a.rank > 32) return Fail("array rank " + std::to_string(a.rank));
            int64_t total = 1;
            for (int i = 0; i < a.rank; ++i) {
                int32_t n;
                if (!I32(n)) return false;
                if (n < 0) return Fail("negative array length");
                total *= n;
                if (total > limits_.maxArrayLength)
                    return Fail("array of " + std::to_string(total) + " elements is too long");
                a.dims[a.dimCount++] = n;
            }
            for (int i = 0; a.arrayType >= BinaryArrayType::SingleOffset && i < a.rank; ++i)
                if (!I32(a.dims[a.dimCount++])) return false;
            a.length = int32_t(total);
            if (!BinaryTypeCode(a.elem.binary) || !TypeInfo(a.elem, a.elemClass)) return false;
        } else {
            if (!I32(a.length)) return false;
            if (a.length < 0 || a.length > limits_.maxArrayLength)
                return Fail("bad array length " + std::to_string(a.length));
            if (type == RecordType::ArraySinglePrimitive) {
                a.elem.binary = BinaryType::Primitive;
                if (!PrimitiveCode(a.elem.primitive)) return false;
            } else {
                a.elem.binary = type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
            }
        }
        if (a.elem.binary == BinaryType::Primitive) {
            uint64_t n = uint64_t(a.length) * uint64_t(PrimitiveSize(a.elem.primitive));
            if (n > Left()) return Fail("array of " + std::to_string(a.length) + " elements runs past the end of the stream");
            a.data = p_;
            a.dataLen = uint32_t(n);
            p_ += n;
        }
        return true;
    }

    std::unordered_set<int32_t> libraries_;
    std::vector<int32_t> usedLibraries_;

protected:
    uint64_t records_ = 0;  // object records so far (CountRecord)
};

}  // namespace engine::nrbf
