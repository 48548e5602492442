// Decodes a stream into a bound C++ value: member by name, through a plan per class record, with an explicit
// task stack (no recursion on the input). An object the stream names from several places is bound as a copy into
// each (a value tree); an object that contains itself is refused. Everything bound counts against one memory
// budget of the stream's size, so that references to one object cannot make a small stream a huge value.
#include <cstring>
#include <memory>
#include <unordered_map>

#include "engine/nrbf/Layout.h"
#include "engine/nrbf/Nrbf.h"
#include "engine/nrbf/Stream.h"

namespace engine::nrbf {
namespace {

// Plan entries for a list's own members. They are negative so that they cannot be mistaken for an
// index into the layout's members, which starts at 0.
constexpr int kItems = -1, kSize = -2, kVersion = -3;

// Binds one root object. Work waits on a stack of tasks, each pairing a stream value with a typed
// destination; a step either writes a simple value or pushes tasks for the parts of a compound
// one. Nesting depth therefore costs heap memory and not call stack.
class Binder {
public:
    // Keeps references to the stream and the error text, so both must outlive the binder.
    Binder(const Stream& s, std::string& error) : s_(s), error_(error), budget_(ListMemoryCap(s.byteSize)) {}
    // Dictionary keys and values are freed only here, after success and failure alike, because
    // insert tasks still on the stack point to them.
    ~Binder() {
        for (auto& [t, p] : temps_) t->destroy(p);
    }

    // Checks the root's class and the absence of cycles before anything is written. Binding then
    // writes straight into out, so after a later failure out may be partly filled and should not
    // be used.
    bool Run(const TypeDesc& type, void* out) {
        Value root;
        root.kind = Value::Kind::Record;
        root.record = s_.rootRecord;
        const Record& r = s_.records[root.record];
        std::string expected = ClassNameOf(type);
        std::string actual = s_.IsClass(r) ? s_.Class(r).name : std::string("an array or string");
        if (actual != expected) return Fail(std::string(kOtherRootClass) + actual + ", expected " + expected);
        // Must come before the loop: the steps keep no record of visited objects, so a cycle would
        // be unrolled again and again until the budget ran out.
        if (int32_t id = ObjectInCycle(s_, root.record))
            return Fail("object " + std::to_string(id) + " contains itself (a cycle)");
        tasks_.push_back({&root, &type, out, 0});
        while (!tasks_.empty()) {
            // Copied before the pop, since Step pushes onto the same vector and may move its
            // storage.
            Task t = tasks_.back();
            tasks_.pop_back();
            if (!Step(t)) return false;
        }
        return true;
    }

private:
    // The value pointer refers to the stream's storage and dst to the output or to a temporary.
    // Both must stay in place until the task has run.
    struct Task {
        const Value* v;
        const TypeDesc* type;
        void* dst;
        int insert;  // 1: insert temps (key dst, value in v-cast) into dictionary dst
        // The temporaries an insert task hands to the dictionary; null in every other task.
        void* key = nullptr;
        void* value = nullptr;
    };

    // Keeps the first message, which is closest to the cause, and returns false so that callers
    // can fail in one statement.
    bool Fail(std::string text) {
        if (error_.empty()) error_ = std::move(text);
        return false;
    }

    // Bytes of the value being built: more than the stream's budget is refused.
    bool Spend(uint64_t bytes) {
        // Compared before subtracting: the budget is unsigned, and taking 16 from 10 would wrap to
        // a huge number.
        if (bytes > budget_) return Fail("the stream's objects make a value too large for the stream");
        budget_ -= bytes;
        return true;
    }

    // The record a value names (run before: no record contains itself); null for a null value.
    bool Enter(const Value& v, const Record*& out, const char* what) {
        // A null value succeeds with out left null, so callers must check the pointer as well as
        // the result.
        out = nullptr;
        if (v.kind == Value::Kind::Null) return true;
        if (v.kind != Value::Kind::Record && v.kind != Value::Kind::Reference)
            return Fail(std::string("expected an object for ") + what);
        out = &s_.records[v.record];
        return true;
    }

    // Accepts a plain or a boxed primitive, but only of exactly the wanted type: an Int32 is not
    // widened into an Int64 field.
    bool Primitive(const Value& v, PrimitiveType want, const TypeDesc& t, void* dst) {
        if ((v.kind != Value::Kind::Primitive && v.kind != Value::Kind::Boxed) || v.primitive != want)
            return Fail("member of type " + ClassNameOf(t) + " holds another kind of value");
        uint64_t b = v.bits;
        switch (t.kind) {
        case FieldKind::Bool: *static_cast<bool*>(dst) = (b & 0xFF) != 0; break;
        // The low 32 bits are taken as a pattern, so 0xFFFFFFFF becomes -1.
        case FieldKind::Int32: *static_cast<int32_t*>(dst) = int32_t(uint32_t(b)); break;
        case FieldKind::Int64: *static_cast<int64_t*>(dst) = int64_t(b); break;
        case FieldKind::Float: { uint32_t u = uint32_t(b); std::memcpy(dst, &u, 4); break; }
        case FieldKind::Double: std::memcpy(dst, &b, 8); break;
        case FieldKind::DateTime: {
            auto* d = static_cast<DateTime*>(dst);
            // The low 62 bits are the ticks and the top two the kind. 0x4000000000000005 gives 5
            // ticks and k = 1, which is Utc; both 2 and 3 mean Local.
            d->ticks = int64_t(b & 0x3FFFFFFFFFFFFFFFull);
            uint64_t k = b >> 62;
            d->kind = k == 1 ? DateTimeKind::Utc : k >= 2 ? DateTimeKind::Local : DateTimeKind::Unspecified;
            break;
        }
        default: break;
        }
        return true;
    }

    // A class record's members by name: index of the layout member for each stream member.
    bool Plan(const Record& r, const TypeDesc& t, const std::vector<int>*& out) {
        // Sized once for all classes of the stream, so pointers to a finished plan are not moved
        // by later ones.
        if (plans_.size() < s_.classes.size()) plans_.resize(s_.classes.size());
        auto& slot = plans_[r.classIndex];
        // A plan holds for one pair of class and type. An unused slot has a null type and never
        // matches; the same class met with another type rebuilds the plan in place.
        if (slot.first == &t) {
            out = &slot.second;
            return true;
        }
        const ClassMeta& c = s_.Class(r);
        const Layout& l = LayoutOf(t);
        if (!l.error.empty()) return Fail(l.error);
        std::vector<int> plan(c.memberNames.size(), 0);
        // A class with list items also carries the list's three own members in the stream.
        size_t expected = l.members.size() + (l.listItems ? 3 : 0);
        std::vector<bool> seen(l.members.size(), false);
        bool sawItems = false, sawSize = false, sawVersion = false;
        for (size_t i = 0; i < c.memberNames.size(); ++i) {
            const std::string& n = c.memberNames[i];
            int found = 0;
            bool ok = false;
            if (l.listItems && n == "List`1+_items") { found = kItems; ok = !sawItems; sawItems = true; }
            else if (l.listItems && n == "List`1+_size") { found = kSize; ok = !sawSize; sawSize = true; }
            else if (l.listItems && n == "List`1+_version") { found = kVersion; ok = !sawVersion; sawVersion = true; }
            else {
                // Any negative start would do, as the test below only asks whether a match was
                // found. The linear search is paid when a plan is built, not for each object.
                int idx = -100;
                for (size_t m = 0; m < l.members.size(); ++m)
                    if (l.members[m].name == n) {
                        idx = int(m);
                        break;
                    }
                if (idx < 0) return Fail("class " + c.name + " has member " + n + " that our layout does not know");
                found = idx;
                ok = !seen[size_t(idx)];
                seen[size_t(idx)] = true;
            }
            // Refusing duplicates also means that each member's destination is bound once per
            // object, so no list is resized while tasks point into it.
            if (!ok) return Fail("class " + c.name + " lists member " + n + " twice");
            plan[i] = found;
        }
        // Every name was known and none came twice, so a different count can only mean that
        // something is missing. With two members and list items 5 names are expected; if 4 came
        // and both members were seen, a list member is absent.
        if (c.memberNames.size() != expected) {
            for (size_t m = 0; m < l.members.size(); ++m)
                if (!seen[m]) return Fail("class " + c.name + " lacks member " + l.members[m].name);
            return Fail("class " + c.name + " lacks its list members");
        }
        // Stored only once the plan is complete, so a failed attempt leaves no half-built entry.
        slot.first = &t;
        slot.second = std::move(plan);
        out = &slot.second;
        return true;
    }

    // Tests for a class record first, because an array or string has no class name to compare.
    bool ClassOf(const Record& r, const std::string& name) {
        if (!s_.IsClass(r)) return Fail("expected an object of class " + name + ", found an array or string");
        if (s_.Class(r).name != name)
            return Fail("expected an object of class " + name + ", found " + s_.Class(r).name);
        return true;
    }

    // The elements of a list's items array, `size` of them, into vector `dst` of list type `listType`.
    bool Items(const Value& itemsValue, int32_t size, const TypeDesc& listType, void* dst) {
        const Record* a;
        if (!Enter(itemsValue, a, "list items")) return false;
        // A missing array is accepted only for an empty list.
        if (!a) {
            if (size != 0) return Fail("list of " + std::to_string(size) + " elements has no items array");
            listType.clear(dst);
            return true;
        }
        if (a->type != RecordType::ArraySinglePrimitive && a->type != RecordType::ArraySingleObject &&
            a->type != RecordType::ArraySingleString && a->type != RecordType::BinaryArray)
            return Fail("list items are not an array");
        if (a->rank != 1) return Fail("list items array of rank " + std::to_string(a->rank));
        // The array may be longer than the list, as it holds spare capacity: with size 3 and
        // length 4 the fourth element is ignored. A negative size is refused here, before the
        // casts to unsigned below.
        if (size < 0 || size > a->length)
            return Fail("list size " + std::to_string(size) + " exceeds its array of " + std::to_string(a->length));
        const TypeDesc& e = *listType.elem;
        // Elements are written through their addresses, which the packed bits of a vector of bool
        // do not have.
        if (!listType.at) return Fail("lists of bool cannot be bound");
        if (uint64_t(size) * e.size > ListMemoryCap(s_.byteSize))
            return Fail("list of " + std::to_string(size) + " elements is too large for the stream");
        // Charged before the resize, so a list over the budget is refused without allocating its
        // elements.
        if (!Spend(uint64_t(size) * e.size)) return false;
        listType.resize(dst, size_t(size));
        // An empty list is done here, before the code below asks for the address of element 0.
        if (size == 0) return true;
        if (a->elem.binary == BinaryType::Primitive) {
            PrimitiveType want = e.kind == FieldKind::Int32 ? PrimitiveType::Int32
                               : e.kind == FieldKind::Float ? PrimitiveType::Single
                               : e.kind == FieldKind::Int64 ? PrimitiveType::Int64
                               : e.kind == FieldKind::Double ? PrimitiveType::Double
                                                             : PrimitiveType::None;
            if (want == PrimitiveType::None || a->elem.primitive != want)
                return Fail("primitive array does not match a list of " + ClassNameOf(e));
            // Primitive arrays lie packed in the stream's bytes and are copied in one go, which is
            // why the element type had to match exactly.
            std::memcpy(listType.at(dst, 0), s_.blob.data() + a->dataOff, size_t(size) * size_t(PrimitiveSize(want)));
            return true;
        }
        // Counts list elements, not stored values, as one value can stand for a run of nulls. For
        // size 5 and the values A, a run of 3, B, A goes to 0, the run covers 1 to 3 and B goes to
        // 4.
        int32_t i = 0;
        for (const Value& v : s_.Values(*a)) {
            if (i >= size) break;
            if (v.kind == Value::Kind::NullMultiple) {
                // A run may reach into the spare capacity, so it is cut to the elements left: a
                // run of 10 at index 1 of 5 counts as 4.
                if (!NullInto(e, v.id > size - i ? size - i : v.id)) return false;
                i += v.id;
                continue;
            }
            // The vector already has its final size, so the element's address stays valid until
            // the task runs.
            tasks_.push_back({&v, &e, listType.at(dst, size_t(i)), 0});
            ++i;
        }
        return true;
    }
    // Handles a run of nulls without a task for each. Kinds that can be null keep their default
    // value; numbers, enums and value types cannot, and fail.
    bool NullInto(const TypeDesc& e, int32_t n) {
        if (n <= 0) return true;
        if (e.kind == FieldKind::String || e.kind == FieldKind::List || e.kind == FieldKind::Dictionary ||
            (e.kind == FieldKind::Record && !e.isValueType))
            return true;  // stays default
        return Fail("null element in a list of " + ClassNameOf(e));
    }

    bool Step(const Task& t) {
        // Comes first because an insert task has no stream value, and v is dereferenced just
        // below.
        if (t.insert) {
            t.type->insert(t.dst, t.key, t.value);
            return true;
        }
        const TypeDesc& type = *t.type;
        const Value& v = *t.v;
        // Charges every value, even a null, so shared objects cannot multiply the work without
        // limit. Thirty objects that each name the next one twice contain no cycle, yet would
        // unfold into about 2^30 copies.
        if (!Spend(kStepBytes)) return false;
        switch (type.kind) {
        case FieldKind::Bool: return Primitive(v, PrimitiveType::Boolean, type, t.dst);
        case FieldKind::Int32: return Primitive(v, PrimitiveType::Int32, type, t.dst);
        case FieldKind::Int64: return Primitive(v, PrimitiveType::Int64, type, t.dst);
        case FieldKind::Float: return Primitive(v, PrimitiveType::Single, type, t.dst);
        case FieldKind::Double: return Primitive(v, PrimitiveType::Double, type, t.dst);
        case FieldKind::DateTime: return Primitive(v, PrimitiveType::DateTime, type, t.dst);
        case FieldKind::ObjectRef: return Fail("object references cannot be bound");
        default: break;
        }
        const Record* r;
        if (!Enter(v, r, "a member")) return false;
        if (type.kind == FieldKind::String) {
            auto* str = static_cast<std::string*>(t.dst);
            if (!r) {
                str->clear();
                return true;
            }
            if (r->type != RecordType::BinaryObjectString) return Fail("expected a string");
            // Charged for each copy: a string named from ten places costs its length ten times.
            if (!Spend(r->dataLen)) return false;
            str->assign(s_.Text(*r));
            return true;
        }
        if (!r) {
            // Enums and value types have no null state, so a null here is an error and not a
            // default.
            if (type.kind == FieldKind::Enum || (type.kind == FieldKind::Record && type.isValueType))
                return Fail("null value of " + ClassNameOf(type));
            return true;  // a none list, dictionary or record stays default
        }
        switch (type.kind) {
        case FieldKind::Enum: {
            if (!ClassOf(*r, std::string(type.name))) return false;
            const ClassMeta& c = s_.Class(*r);
            auto vals = s_.Values(*r);
            // The member count is tested first, so vals[0] is read only when there is exactly one
            // member.
            if (c.memberNames.size() != 1 || c.memberNames[0] != "value__" || vals[0].kind != Value::Kind::Primitive ||
                vals[0].primitive != PrimitiveType::Int32)
                return Fail("enum " + c.name + " is not an int32 value__ object");
            type.setEnum(t.dst, int32_t(uint32_t(vals[0].bits)));
            return true;
        }
        case FieldKind::Record: {
            if (!ClassOf(*r, std::string(type.name))) return false;
            const std::vector<int>* plan;
            if (!Plan(*r, type, plan)) return false;
            const Layout& l = LayoutOf(type);
            // Tasks keep the addresses of these values after this view is gone, so Values must
            // refer to the stream's own storage.
            auto vals = s_.Values(*r);
            char* base = static_cast<char*>(t.dst);
            // The list members may come in any order and the array cannot be read without the
            // size, so both are noted here and bound after the loop.
            const Value* items = nullptr;
            int32_t size = 0;
            for (size_t i = 0; i < vals.size(); ++i) {
                int m = (*plan)[i];
                if (m >= 0) {
                    // The last member pushed is bound first. The order does not matter, as each
                    // member has its own offset.
                    tasks_.push_back({&vals[i], l.members[size_t(m)].type, base + l.members[size_t(m)].offset, 0});
                } else if (m == kItems) {
                    items = &vals[i];
                } else if (m == kSize) {
                    if (vals[i].kind != Value::Kind::Primitive || vals[i].primitive != PrimitiveType::Int32)
                        return Fail("list size is not an int32");
                    size = int32_t(uint32_t(vals[i].bits));
                }
            }
            // The array's value is set by now, because Plan accepts a class with list items only
            // when all three list members are present.
            if (l.listItems) return Items(*items, size, *l.listItems, base + l.listOffset);
            return true;
        }
        case FieldKind::List: {
            if (!ClassOf(*r, ClassNameOf(type))) return false;
            const ClassMeta& c = s_.Class(*r);
            auto vals = s_.Values(*r);
            // A plain list must have its members in exactly this order, unlike a record, whose
            // members are matched by name.
            if (c.memberNames.size() != 3 || c.memberNames[0] != "_items" || c.memberNames[1] != "_size" ||
                c.memberNames[2] != "_version" || vals[1].kind != Value::Kind::Primitive ||
                vals[1].primitive != PrimitiveType::Int32)
                return Fail("list " + c.name + " lacks _items, _size, _version");
            return Items(vals[0], int32_t(uint32_t(vals[1].bits)), type, t.dst);
        }
        case FieldKind::Dictionary: return Dict(*r, type, t.dst);
        default: return Fail("unsupported field type");
        }
    }

    // Checks the dictionary's shape, then queues three tasks for each pair. Three members without
    // KeyValuePairs, or a null pairs array, mean an empty dictionary.
    bool Dict(const Record& r, const TypeDesc& type, void* dst) {
        if (!ClassOf(r, ClassNameOf(type))) return false;
        const ClassMeta& c = s_.Class(r);
        auto vals = s_.Values(r);
        bool hasPairs = c.memberNames.size() == 4;
        if ((c.memberNames.size() != 3 && !hasPairs) || c.memberNames[0] != "Version" || c.memberNames[1] != "Comparer" ||
            c.memberNames[2] != "HashSize" || (hasPairs && c.memberNames[3] != "KeyValuePairs"))
            return Fail("dictionary " + c.name + " lacks Version, Comparer, HashSize");
        const Record* comparer;
        // The comparer must be an object or null, but is otherwise ignored; the target's own key
        // comparison applies.
        if (!Enter(vals[1], comparer, "a comparer")) return false;
        // Emptied before the inserts are queued, so no old entries remain, even when the stream
        // holds no pairs.
        type.clear(dst);
        if (!hasPairs) return true;
        const Record* a;
        if (!Enter(vals[3], a, "dictionary pairs")) return false;
        if (!a) return true;
        if (a->type != RecordType::BinaryArray && a->type != RecordType::ArraySingleObject)
            return Fail("dictionary pairs are not an array");
        std::string pairName = PairName(type);
        auto elems = s_.Values(*a);
        // Pairs in stored order: key, value, insert; the stack runs them last pushed first.
        for (size_t i = elems.size(); i-- > 0;) {
            const Record* p;
            // Refused before Enter, which would accept a null and leave p without a record for the
            // class check.
            if (elems[i].kind == Value::Kind::NullMultiple || elems[i].kind == Value::Kind::Null)
                return Fail("null pair in dictionary " + c.name);
            if (!Enter(elems[i], p, "a pair")) return false;
            if (!ClassOf(*p, pairName)) return false;
            const ClassMeta& pc = s_.Class(*p);
            if (pc.memberNames.size() != 2 || pc.memberNames[0] != "key" || pc.memberNames[1] != "value")
                return Fail("pair of " + c.name + " lacks key and value");
            if (!Spend(type.key->size + type.elem->size)) return false;
            void* k = type.key->create();
            // Registered right after it is created, so the destructor frees it even when a later
            // pair or task fails.
            temps_.emplace_back(type.key, k);
            void* val = type.elem->create();
            temps_.emplace_back(type.elem, val);
            auto pv = s_.Values(*p);
            // For pairs A and B, B is pushed first, so the stack runs A's key, value and insert
            // and then B's. Parts of a nested key or value go on top and finish before the insert
            // below them, so it sees complete objects.
            Task ins{nullptr, &type, dst, 1, k, val};
            tasks_.push_back(ins);
            tasks_.push_back({&pv[1], type.elem, val, 0});
            tasks_.push_back({&pv[0], type.key, k, 0});
        }
        return true;
    }

    const Stream& s_;
    std::string& error_;
    static constexpr uint64_t kStepBytes = 8;  // each value bound, however small
    // What may still be spent on the value being built; it only goes down.
    uint64_t budget_;
    std::vector<Task> tasks_;
    // Each temporary with the type whose destroy frees it. They pile up over all dictionaries of
    // the stream until the binder ends.
    std::vector<std::pair<const TypeDesc*, void*>> temps_;
    std::vector<std::pair<const TypeDesc*, std::vector<int>>> plans_;  // by class index
};

}  // namespace

bool BindStream(const Stream& s, const TypeDesc& type, void* out, std::string& error) {
    error.clear();
    // The error is cleared before this because Fail writes only into an empty text; an old message
    // would hide the new one.
    Binder b(s, error);
    if (b.Run(type, out)) return true;
    if (error.empty()) error = "cannot bind the stream";
    return false;
}

bool ReadObjectViaStream(std::span<const uint8_t> bytes, const TypeDesc& type, void* out, std::string& error) {
    Stream s;
    // A stream that cannot be read leaves out untouched. After binding, the local stream can go,
    // as strings and arrays were copied out of it.
    if (!ReadStream(bytes, s, error)) return false;
    return BindStream(s, type, out, error);
}

}  // namespace engine::nrbf
