// Encodes a bound C++ value as the standard serializer lays it out: ids from one counter (value types inline with
// negative ids), referenced objects written after the root in the order they were first referenced, class
// metadata written once per class and then reused (ClassWithId), the empty string written once and shared.
#include <cstring>
#include <deque>
#include <unordered_map>

#include "engine/nrbf/ByteOut.h"
#include "engine/nrbf/Layout.h"
#include "engine/nrbf/Nrbf.h"
#include "engine/nrbf/Stream.h"

namespace engine::nrbf {
namespace {

// Turns a live C++ value into a finished byte stream in one forward pass, with no patching of
// bytes already written. Run writes the root and then drains a queue. Writing an object emits its
// class header and its member values, and a member that needs a separate record emits a reference
// and joins the queue under the id just named. The id counter, class table, library id and shared
// empty values persist across the pass, so the order of calls decides which ids appear and where
// full metadata stands.
struct MT {
    BinaryType binary;
    PrimitiveType primitive = PrimitiveType::None;
    std::string name;  // SystemClass, Class
};

// Must agree with Member on what is primitive: a member declared Primitive has bare bytes as its
// value, while the other kinds have a record there. Both therefore test PrimitiveOf first.
MT MemberTypeOf(const TypeDesc& t) {
    PrimitiveType p = PrimitiveOf(t.kind);
    if (p != PrimitiveType::None) return {BinaryType::Primitive, p, {}};
    if (t.kind == FieldKind::String) return {BinaryType::String, PrimitiveType::None, {}};
    if (IsGameType(t)) return {BinaryType::Class, PrimitiveType::None, std::string(t.name)};
    return {BinaryType::SystemClass, PrimitiveType::None, ClassNameOf(t)};
}

// The type of an array of t (a list's backing store).
MT ArrayTypeOf(const TypeDesc& t) {
    PrimitiveType p = PrimitiveOf(t.kind);
    if (p != PrimitiveType::None) return {BinaryType::PrimitiveArray, p, {}};
    if (t.kind == FieldKind::String) return {BinaryType::StringArray, PrimitiveType::None, {}};
    MT m = MemberTypeOf(t);
    // The binary type stays that of the element: a game class Foo gives Class with the name
    // "Foo[]", so Additional still writes a library id after the name.
    m.name += "[]";
    return m;
}

// Serves one Run: the buffer is moved out at the end and the ids are not reset. A copy would not
// work either, since its out_ would still append to the first encoder's b_.
class Encoder {
public:
    std::vector<uint8_t> Run(const TypeDesc& type, const void* value) {
        Head();
        // The root must be the first to take an id, because Head has already written 1 as the root
        // id. For a game class root the library then takes 2.
        int32_t id = nextId_++;
        rootId_ = id;
        WriteObject({value, &type, id, Pending::Object});
        while (!queue_.empty()) {
            // Copied before the pop, since the pop destroys the front entry and writing the object
            // may push more. First in, first out keeps the records in the order of their
            // references.
            Pending p = queue_.front();
            queue_.pop_front();
            WriteObject(p);
        }
        U8(uint8_t(RecordType::MessageEnd));
        return std::move(b_);
    }

private:
    // An object whose id has been written in a reference but whose record is still due. The
    // pointers are borrowed, so the value must stay alive and unchanged until Run returns. For
    // Items, obj and type are those of the list; for Comparer and Pairs, those of the dictionary.
    struct Pending {
        const void* obj;
        const TypeDesc* type;
        int32_t id;
        enum Kind { Object, Items, Comparer, Pairs } kind;
    };

    void U8(uint8_t v) { out_.U8(v); }
    void I32(int32_t v) { out_.I32(v); }
    void Bits(uint64_t v, int n) { out_.Bits(v, n); }
    void Str(std::string_view s) { out_.Str(s); }
    // The stream header: record type 0, root id 1, header id -1, then version 1.0.
    void Head() {
        U8(0);
        I32(1);
        I32(-1);
        I32(1);
        I32(0);
    }
    // The first call emits a whole library record, so it must come between records. Later calls
    // write nothing and just return the id.
    int32_t Library() {
        if (!libraryId_) {
            libraryId_ = nextId_++;
            U8(uint8_t(RecordType::BinaryLibrary));
            I32(libraryId_);
            Str(GameLibrary());
        }
        return libraryId_;
    }

    // A class record header: full metadata the first time a class is written, ClassWithId after.
    void ClassHeader(int32_t id, const std::string& name, bool system, const std::vector<std::string>& names,
                     const std::vector<MT>& types) {
        // A class whose members vary (a dictionary lists KeyValuePairs only once it held an entry) reuses the
        // metadata only when the members are the same; else it is written again and the new one is reused after.
        auto it = meta_.find(name);
        // Only the names are compared, so one class name with the same member names must also have
        // the same member types.
        if (it != meta_.end() && it->second.names == names) {
            U8(uint8_t(RecordType::ClassWithId));
            I32(id);
            I32(it->second.id);
            return;
        }
        // The id of the object being written doubles as the metadata id, also when negative: if
        // the first value of an enum has id -4, later ones name -4 as their class.
        meta_[name] = {id, names};
        bool needsLibrary = !system;
        // A system class can need the library too, as a list of game objects does through its
        // _items type. Additional would otherwise emit the library record in the middle of this
        // class record.
        for (const auto& t : types) needsLibrary |= t.binary == BinaryType::Class;
        if (needsLibrary) Library();
        U8(uint8_t(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes));
        I32(id);
        Str(name);
        I32(int32_t(names.size()));
        for (const auto& n : names) Str(n);
        // All type codes come first, then all the extra information, not interleaved. For an int32
        // and a string member that is two code bytes, then one byte for the int32 alone, as a
        // string has no extra.
        for (const auto& t : types) U8(uint8_t(t.binary));
        for (const auto& t : types) Additional(t);
        if (!system) I32(libraryId_);
    }
    void Additional(const MT& t) {
        switch (t.binary) {
        case BinaryType::Primitive: case BinaryType::PrimitiveArray: U8(uint8_t(t.primitive)); break;
        case BinaryType::SystemClass: Str(t.name); break;
        case BinaryType::Class: Str(t.name); I32(Library()); break;
        default: break;
        }
    }

    void Primitive(const TypeDesc& t, const void* p) {
        switch (t.kind) {
        case FieldKind::Bool: U8(*static_cast<const bool*>(p) ? 1 : 0); break;
        case FieldKind::Int32: I32(*static_cast<const int32_t*>(p)); break;
        case FieldKind::Int64: Bits(uint64_t(*static_cast<const int64_t*>(p)), 8); break;
        case FieldKind::Float: { uint32_t u; std::memcpy(&u, p, 4); Bits(u, 4); break; }
        case FieldKind::Double: { uint64_t u; std::memcpy(&u, p, 8); Bits(u, 8); break; }
        case FieldKind::DateTime: {
            auto* d = static_cast<const DateTime*>(p);
            // The low 62 bits hold the ticks and the top two the kind: ticks 5 with kind value 1
            // give 0x4000000000000005.
            Bits((uint64_t(d->ticks) & 0x3FFFFFFFFFFFFFFFull) | (uint64_t(d->kind) << 62), 8);
            break;
        }
        default: break;
        }
    }

    // One member value or array element of a non-primitive type.
    void Member(const TypeDesc& t, const void* p) {
        if (PrimitiveOf(t.kind) != PrimitiveType::None) return Primitive(t, p);
        switch (t.kind) {
        case FieldKind::String: {
            auto& s = *static_cast<const std::string*>(p);
            if (s.empty() && emptyId_) {
                U8(uint8_t(RecordType::MemberReference));
                I32(emptyId_);
                return;
            }
            int32_t id = nextId_++;
            // The first empty string is written in full and its id kept; each later one becomes a
            // reference to it.
            if (s.empty()) emptyId_ = id;
            U8(uint8_t(RecordType::BinaryObjectString));
            I32(id);
            Str(s);
            return;
        }
        // An enum is written in place as an object with one int32 member, value__, so its number
        // follows directly after the class header.
        case FieldKind::Enum: {
            int32_t id = -(nextId_++);
            static const std::vector<std::string> names{"value__"};
            static const std::vector<MT> types{{BinaryType::Primitive, PrimitiveType::Int32, {}}};
            ClassHeader(id, std::string(t.name), false, names, types);
            I32(t.getEnum(p));
            return;
        }
        case FieldKind::Record:
            if (t.isValueType) {
                Record(t, p, -(nextId_++));
                return;
            }
            [[fallthrough]];
        default: {
            // Each visit takes a new id without looking at the address, so an object reached twice
            // is written twice. The pointer leads into the parent value, which must outlive the
            // queue.
            int32_t id = nextId_++;
            U8(uint8_t(RecordType::MemberReference));
            I32(id);
            queue_.push_back({p, &t, id, Pending::Object});
        }
        }
    }

    void Record(const TypeDesc& t, const void* p, int32_t id) {
        const Layout& l = LayoutOf(t);
        std::vector<std::string> names;
        std::vector<MT> types;
        for (const auto& m : l.members) {
            names.push_back(m.name);
            types.push_back(MemberTypeOf(*m.type));
        }
        // These three must stay last and in this order, because ListTail writes their values after
        // the other members.
        if (l.listItems) {
            names.insert(names.end(), {"List`1+_items", "List`1+_size", "List`1+_version"});
            types.push_back(ArrayTypeOf(*l.listItems->elem));
            types.push_back({BinaryType::Primitive, PrimitiveType::Int32, {}});
            types.push_back({BinaryType::Primitive, PrimitiveType::Int32, {}});
        }
        ClassHeader(id, std::string(t.name), false, names, types);
        const char* base = static_cast<const char*>(p);
        for (const auto& m : l.members) Member(*m.type, base + m.offset);
        if (l.listItems) ListTail(*l.listItems, base + l.listOffset);
    }

    // _items, _size, _version of a list (capacity = count, version = count).
    void ListTail(const TypeDesc& list, const void* v) {
        int32_t n = int32_t(list.count(v));
        int32_t id;
        if (n == 0) {
            // Empty lists of one element type share one zero-length array. The first still queues
            // it below; later ones write a reference to it, then size 0 and version 0.
            auto it = emptyArrays_.find(list.elem);
            if (it != emptyArrays_.end()) {
                id = it->second;
                U8(uint8_t(RecordType::MemberReference));
                I32(id);
                I32(0);
                I32(0);
                return;
            }
        }
        id = nextId_++;
        if (n == 0) emptyArrays_.emplace(list.elem, id);
        U8(uint8_t(RecordType::MemberReference));
        I32(id);
        queue_.push_back({v, &list, id, Pending::Items});
        // Size, then version: a list of 3 writes its array reference, 3 and 3.
        I32(n);
        I32(n);
    }

    void Items(const TypeDesc& list, const void* v, int32_t id) {
        const TypeDesc& e = *list.elem;
        int32_t n = int32_t(list.count(v));
        PrimitiveType p = PrimitiveOf(e.kind);
        // The accessor takes a mutable pointer; the elements are only read through it here.
        void* mv = const_cast<void*>(v);
        if (p != PrimitiveType::None) {
            U8(uint8_t(RecordType::ArraySinglePrimitive));
            I32(id);
            I32(n);
            U8(uint8_t(p));
            for (int32_t i = 0; i < n; ++i) Primitive(e, list.at(mv, size_t(i)));
            return;
        }
        if (e.kind == FieldKind::String) {
            U8(uint8_t(RecordType::ArraySingleString));
            I32(id);
            I32(n);
        } else {
            MT m = MemberTypeOf(e);
            // Done before the record starts: Additional asks for the library id as well, and a
            // first request there would put a library record inside this array record.
            if (m.binary == BinaryType::Class) Library();
            U8(uint8_t(RecordType::BinaryArray));
            I32(id);
            U8(uint8_t(BinaryArrayType::Single));
            I32(1);
            I32(n);
            U8(uint8_t(m.binary));
            Additional(m);
        }
        for (int32_t i = 0; i < n; ++i) Member(e, list.at(mv, size_t(i)));
    }

    void Dictionary(const TypeDesc& t, const void* d, int32_t id) {
        size_t n = t.count(d);
        std::vector<std::string> names{"Version", "Comparer", "HashSize"};
        std::vector<MT> types{{BinaryType::Primitive, PrimitiveType::Int32, {}},
                              {BinaryType::SystemClass, PrimitiveType::None, ComparerName(*t.key)},
                              {BinaryType::Primitive, PrimitiveType::Int32, {}}};
        // The member list and the values below must branch alike. With 2 entries and the next id
        // 8, the values are 2, a reference to 8 (comparer), the hash size and a reference to 9
        // (pairs); an empty dictionary stops after the hash size.
        if (n) {
            names.push_back("KeyValuePairs");
            types.push_back({BinaryType::SystemClass, PrimitiveType::None, PairName(t) + "[]"});
        }
        ClassHeader(id, ClassNameOf(t), true, names, types);
        I32(int32_t(n));
        int32_t cid = nextId_++;
        U8(uint8_t(RecordType::MemberReference));
        I32(cid);
        queue_.push_back({d, &t, cid, Pending::Comparer});
        I32(DictionaryHashSize(n));
        if (n) {
            int32_t pid = nextId_++;
            U8(uint8_t(RecordType::MemberReference));
            I32(pid);
            queue_.push_back({d, &t, pid, Pending::Pairs});
        }
    }

    void Pairs(const TypeDesc& t, const void* d, int32_t id) {
        size_t n = t.count(d);
        std::string pair = PairName(t);
        U8(uint8_t(RecordType::BinaryArray));
        I32(id);
        U8(uint8_t(BinaryArrayType::Single));
        I32(1);
        I32(int32_t(n));
        U8(uint8_t(BinaryType::SystemClass));
        // The array record names its element type, without the "[]" that the dictionary's member
        // declaration carries.
        Str(pair);
        std::vector<std::string> names{"key", "value"};
        std::vector<MT> types{MemberTypeOf(*t.key), MemberTypeOf(*t.elem)};
        void* md = const_cast<void*>(d);
        for (size_t i = 0; i < n; ++i) {
            // Pairs are value types, so each sits inside the array under a negative id. The first
            // carries the full metadata and the rest name it. A key or value that needs its own
            // record leaves a reference here and is queued.
            ClassHeader(-(nextId_++), pair, true, names, types);
            Member(*t.key, t.at(md, i));
            Member(*t.elem, t.valueAt(md, i));
        }
    }

    void WriteObject(const Pending& p) {
        const TypeDesc& t = *p.type;
        // The kind is tested before the type, because Items, Pairs and Comparer entries carry
        // their container's type and would otherwise write the container again.
        switch (p.kind) {
        case Pending::Items: return Items(t, p.obj, p.id);
        case Pending::Pairs: return Pairs(t, p.obj, p.id);
        // A comparer has no members, so its header is the whole record. Each dictionary gets its
        // own, and those after the first of a class shrink to a ClassWithId.
        case Pending::Comparer: return ClassHeader(p.id, ComparerName(*t.key), true, {}, {});
        case Pending::Object: break;
        }
        if (t.kind == FieldKind::Record) return Record(t, p.obj, p.id);
        if (t.kind == FieldKind::Dictionary) return Dictionary(t, p.obj, p.id);
        if (t.kind == FieldKind::List) {
            std::vector<std::string> names{"_items", "_size", "_version"};
            std::vector<MT> types{ArrayTypeOf(*t.elem), {BinaryType::Primitive, PrimitiveType::Int32, {}},
                                  {BinaryType::Primitive, PrimitiveType::Int32, {}}};
            ClassHeader(p.id, ClassNameOf(t), true, names, types);
            return ListTail(t, p.obj);
        }
    }

    std::vector<uint8_t> b_;
    ByteOut out_{b_};
    int32_t nextId_ = 1;
    int32_t rootId_ = 0;
    // Zero means not written yet, here and in emptyId_, which works because ids start at 1.
    int32_t libraryId_ = 0;
    int32_t emptyId_ = 0;
    std::deque<Pending> queue_;
    struct Meta {
        int32_t id;
        std::vector<std::string> names;
    };
    std::unordered_map<std::string, Meta> meta_;
    // Keyed by the descriptor's address, so sharing relies on one descriptor per element type; a
    // second one would just get its own empty array.
    std::unordered_map<const TypeDesc*, int32_t> emptyArrays_;
};

}  // namespace

// A fresh encoder for each call makes ids start at 1 again, as the header requires.
std::vector<uint8_t> WriteObject(const TypeDesc& type, const void* value) {
    Encoder e;
    return e.Run(type, value);
}

}  // namespace engine::nrbf
