// Reads a whole stream into the neutral model; the records are read and checked by RecordIn.
#include <unordered_map>

#include "engine/nrbf/RecordIn.h"
#include "engine/nrbf/Stream.h"

namespace engine::nrbf {

// Multiplies the element count of a primitive array into its byte length: 5 Int16 elements take 5
// * 2 = 10 bytes of input.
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

// Builds the model with an explicit stack instead of recursion: a handler that meets a class or
// array only adds its record and pushes a frame, and Run then reads the contents. The base is
// private, so the friend declaration is what lets RecordIn cast to Parser and call the private
// handlers.
class Parser : RecordIn<Parser> {
public:
    Parser(std::span<const uint8_t> bytes, Stream& s, std::string& error, const Limits& limits)
        : RecordIn(bytes, error, limits), s_(s) {}

    bool Run();

private:
    friend class RecordIn<Parser>;

    // A record whose members or elements are being read.
    struct Frame {
        // An index, not a pointer: the record vector may move while the frame is open.
        uint32_t record;
        uint32_t next = 0;      // members: next member index
        int64_t remaining = 0;  // elements (or members) still to read
        bool isArray = false;
    };

    // Strings, classes and arrays share this one id space. The record must already be added, since
    // its index is what references resolve to.
    bool NewId(int32_t id, uint32_t record) {
        if (!ObjectId(id)) return false;
        if (!ids_.emplace(id, record).second) return Fail("duplicate object id " + std::to_string(id));
        return true;
    }
    bool AddRecord(const Record& r, uint32_t& index) {
        if (!CountRecord()) return false;
        index = uint32_t(s_.records.size());
        s_.records.push_back(r);
        return true;
    }
    // Moves a class name from a view into the input to a string the stream owns; other binary
    // types carry no name and keep index 0.
    MemberType Stored(MemberType t, std::string_view className) {
        if (t.binary == BinaryType::SystemClass || t.binary == BinaryType::Class) {
            t.name = uint32_t(s_.names.size());
            s_.names.emplace_back(className);
        }
        return t;
    }
    bool PushFrame(uint32_t record);
    bool Finish();

    // What the records mean here: each becomes a value of the model.
    std::vector<MemberDef>& Members() { return members_; }
    bool OnLibrary(int32_t id, std::string_view name) {
        // The record count is the index of the next record to be added, so a library met after
        // three records is stored as standing before record 3.
        s_.libraries.push_back({id, std::string(name), uint32_t(s_.records.size())});
        return true;
    }
    bool OnNull(Value& v) {
        v = Value{.kind = Value::Kind::Null};
        return true;
    }
    // One value stands for the whole run, so an array's valueCount can be below its length: ten
    // nulls in one run give length 10 and valueCount 1.
    bool OnNulls(Value& v, int32_t n, bool short256) {
        v = Value{.kind = Value::Kind::NullMultiple, .short256 = short256, .id = n};
        return true;
    }
    bool OnReference(Value& v, int32_t id) {
        v = Value{.kind = Value::Kind::Reference, .id = id};
        return true;
    }
    bool OnBoxed(Value& v, PrimitiveType p, uint64_t bits) {
        v = Value{.kind = Value::Kind::Boxed, .primitive = p, .bits = bits};
        return true;
    }
    bool OnString(Value& v, int32_t id, std::string_view text, bool) {
        Record r;
        r.type = RecordType::BinaryObjectString;
        r.objectId = id;
        r.dataOff = uint32_t(s_.blob.size());
        r.dataLen = uint32_t(text.size());
        s_.blob.insert(s_.blob.end(), text.begin(), text.end());
        v.kind = Value::Kind::Record;
        // AddRecord must run first, because it sets the index that NewId files under the object
        // id. A string has no contents to read later, so no frame is pushed.
        return AddRecord(r, v.record) && NewId(r.objectId, v.record);
    }
    bool OnClass(Value& v, RecordType type, const ClassDef& d, bool top);
    bool OnArray(Value& v, const ArrayDef& a, bool top);

    Stream& s_;
    std::vector<Frame> stack_;
    std::vector<MemberDef> members_;
    std::vector<std::pair<uint32_t, Value>> pending_;  // (owner record, value) in stream order
    std::unordered_map<int32_t, uint32_t> ids_;          // object id -> record
    std::unordered_map<int32_t, uint32_t> metadata_;     // class record id -> class index
};

bool Parser::OnClass(Value& v, RecordType type, const ClassDef& d, bool) {
    Record r;
    r.type = type;
    r.objectId = d.id;
    if (type == RecordType::ClassWithId) {
        r.metadataId = d.metadataId;
        // Only definitions are entered in `metadata_`, so the id here must be that of a defining
        // record met earlier, not that of another ClassWithId record.
        auto it = metadata_.find(r.metadataId);
        if (it == metadata_.end())
            return Fail("ClassWithId refers to unknown class metadata " + std::to_string(r.metadataId));
        r.classIndex = it->second;
    } else {
        ClassMeta c;
        c.objectId = d.id;
        c.recordType = type;
        c.name = std::string(d.name);
        c.libraryId = d.libraryId;
        c.hasTypes = d.hasTypes;
        for (uint32_t i = 0; i < d.memberCount; ++i) {
            const MemberDef& m = members_[d.memberOff + i];
            c.memberNames.emplace_back(m.name);
            if (c.hasTypes) c.memberTypes.push_back(Stored(m.type, m.className));
        }
        // The names and types are copied by now, so the buffer can be reused for the next
        // definition.
        members_.clear();
        r.classIndex = uint32_t(s_.classes.size());
        if (!metadata_.emplace(c.objectId, r.classIndex).second)
            return Fail("duplicate object id " + std::to_string(c.objectId));
        s_.classes.push_back(std::move(c));
    }
    v.kind = Value::Kind::Record;
    if (!AddRecord(r, v.record) || !NewId(r.objectId, v.record)) return false;
    return PushFrame(v.record);
}

bool Parser::OnArray(Value& v, const ArrayDef& a, bool) {
    Record r;
    r.type = a.type;
    r.objectId = a.id;
    r.arrayType = a.arrayType;
    r.rank = a.rank;
    r.length = a.length;
    r.elem = Stored(a.elem, a.elemClass);
    if (a.type == RecordType::BinaryArray) {
        r.dimOff = uint32_t(s_.dims.size());
        s_.dims.insert(s_.dims.end(), a.dims, a.dims + a.dimCount);
    }
    v.kind = Value::Kind::Record;
    // Primitive elements are copied as one block of bytes whose length ArrayHead has checked
    // against the input. Such an array gets no entries in `values` and no frame.
    if (r.elem.binary == BinaryType::Primitive) {
        r.dataOff = uint32_t(s_.blob.size());
        r.dataLen = a.dataLen;
        s_.blob.insert(s_.blob.end(), a.data, a.data + a.dataLen);
        return AddRecord(r, v.record) && NewId(r.objectId, v.record);
    }
    if (!AddRecord(r, v.record) || !NewId(r.objectId, v.record)) return false;
    return PushFrame(v.record);
}

bool Parser::PushFrame(uint32_t record) {
    const Record& r = s_.records[record];
    Frame f{record};
    if (IsArrayRecordType(r.type)) {
        f.isArray = true;
        f.remaining = r.length;
    } else {
        f.remaining = int64_t(s_.classes[r.classIndex].memberNames.size());
    }
    // An empty array or member-less class needs no frame, and so is not held against the nesting
    // limit.
    if (f.remaining == 0) return true;
    if (!Nest(stack_.size())) return false;
    stack_.push_back(f);
    return true;
}

bool Parser::Run() {
    if (!StreamHeader(s_.rootId, s_.headerId)) return false;
    for (;;) {
        if (stack_.empty()) {
            // Top level: the next record, a library or the end.
            if (AtMessageEnd()) break;
            Value v;
            if (!ValueRecord(v, true, -1)) return false;
            s_.topLevel.push_back(v.record);
            continue;
        }
        Frame& f = stack_.back();
        uint32_t owner = f.record;
        if (f.remaining == 0) {
            stack_.pop_back();
            continue;
        }
        // This reference, like `f`, is good only until ValueRecord runs: a nested record can grow
        // both vectors and move their contents. What is needed afterwards is kept as indexes,
        // `owner` and `fi`.
        const Record& r = s_.records[owner];
        Value v;
        if (!f.isArray) {
            const ClassMeta& c = s_.classes[r.classIndex];
            uint32_t i = f.next++;
            // Counted before the value is read, while `f` is still valid. A frame that reaches 0
            // stays on the stack until its last member's own contents are read, so it still counts
            // as depth for them.
            f.remaining--;
            // A member declared primitive is stored as bare bytes with no record type in front.
            // Without declared types, every member is read as a record.
            if (c.hasTypes && c.memberTypes[i].binary == BinaryType::Primitive) {
                v.kind = Value::Kind::Primitive;
                v.primitive = c.memberTypes[i].primitive;
                if (!Primitive(v.primitive, v.bits)) return false;
            } else {
                if (!ValueRecord(v, false, -1)) return false;
            }
        } else {
            size_t fi = stack_.size() - 1;
            if (!ValueRecord(v, false, f.remaining)) return false;
            // With 7 elements left, a run of 5 nulls leaves 2. ValueRecord has refused any run
            // longer than what is left, so this cannot go below 0.
            stack_[fi].remaining -= v.kind == Value::Kind::NullMultiple ? v.id : 1;
        }
        s_.records[owner].valueCount++;
        // The parent's value is queued before the child's contents, so values of different owners
        // interleave here; Finish sorts them out.
        pending_.emplace_back(owner, v);
    }
    return Finished() && Finish();
}

bool Parser::Finish() {
    // Give each record its values as one contiguous range.
    uint32_t off = 0;
    for (auto& r : s_.records) {
        r.valueOff = off;
        off += r.valueCount;
        // The count becomes a write cursor and climbs back to its old value below. Counts of 2, 0
        // and 3 give offsets 0, 2 and 2, and 5 values in all.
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
        // Resolved only now because a reference may name an object that comes later in the stream.
        auto it = ids_.find(v.id);
        if (it == ids_.end()) return Fail("reference to missing object " + std::to_string(v.id));
        v.record = it->second;
    }
    auto root = ids_.find(s_.rootId);
    if (root == ids_.end()) return Fail("root object " + std::to_string(s_.rootId) + " is missing");
    s_.rootRecord = root->second;
    return true;
}

}  // namespace

// Follows `Value::record` for references too, so it needs a stream whose references ReadStream has
// resolved. If object 1 holds object 2 and that refers back to 1, the result is 1. As the reader
// refuses object id 0, a result of 0 can only mean no cycle.
int32_t ObjectInCycle(const Stream& s, uint32_t record) {
    // Depth-first over the records, without recursion: a record met again while it is still open is in a cycle.
    enum : uint8_t { kNew, kOpen, kDone };
    std::vector<uint8_t> state(s.records.size(), kNew);
    struct Open {
        uint32_t record, next;
    };
    std::vector<Open> stack{{record, 0}};
    state[record] = kOpen;
    while (!stack.empty()) {
        Open& o = stack.back();
        auto vals = s.Values(s.records[o.record]);
        if (o.next == vals.size()) {
            state[o.record] = kDone;
            stack.pop_back();
            continue;
        }
        const Value& v = vals[o.next++];
        // Primitives, boxed values and nulls lead to no other record.
        if (v.kind != Value::Kind::Record && v.kind != Value::Kind::Reference) continue;
        if (state[v.record] == kOpen) return s.records[v.record].objectId;
        // A finished record reached again is merely shared, not cyclic. Skipping it also means
        // each record is walked at most once, however many references name it.
        if (state[v.record] == kDone) continue;
        state[v.record] = kOpen;
        // This may move the stack's storage, so `o` must not be used after it; its `next` was
        // already advanced above.
        stack.push_back({v.record, 0});
    }
    return 0;
}

bool ReadStream(std::span<const uint8_t> bytes, Stream& out, std::string& error, const Limits& limits) {
    // Whatever `out` held is dropped first. On failure it keeps what was read up to the error,
    // possibly with unresolved references, so use it only when the result is true.
    out = Stream{};
    error.clear();
    out.byteSize = bytes.size();
    Parser p(bytes, out, error, limits);
    if (p.Run()) return true;
    // Gives callers a message even when a step failed without setting one.
    if (error.empty()) error = "bad stream";
    return false;
}

}  // namespace engine::nrbf
