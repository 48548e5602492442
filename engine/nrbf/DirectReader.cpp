// Decodes a stream straight into a bound C++ value in one pass over the bytes, without the neutral model. The
// records are read and checked by RecordIn, as for the neutral model; this file binds them.
//
// Each class record of the stream gets a plan once (stream member -> how it binds: field offset and type, or a
// list / dictionary part), checked against the layout of the type it binds to. Objects referenced before they
// appear (the record array of a table holds references, the records follow) wait in a flat table indexed by
// object id; when the object arrives it is decoded into the waiting destination. Nesting is an explicit stack
// capped by Limits::maxDepth. Every id is unique and every reference is resolved or the stream is rejected. What
// IsShareable allows (strings, empty stores, member-less system objects) is bound wherever it is named; any other
// object that several references name (a list or a record the writer shared) cannot be bound in one pass: the
// decode stops, and ReadObject reads the stream through the neutral model, which binds a copy into each place and
// refuses a cycle. Dictionary pairs are decoded into temporaries and inserted once the whole stream is read.
#include <climits>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "engine/nrbf/RecordIn.h"
#include "engine/nrbf/Layout.h"
#include "engine/nrbf/Nrbf.h"
#include "engine/nrbf/Stream.h"

namespace engine::nrbf {
namespace {

constexpr uint32_t kNone = ~0u;

// What a value position binds to.
enum class To : uint8_t {
    Skip,    // nothing: parsed and checked, not bound
    Object,  // nothing, but it must be an object (a dictionary's comparer)
    Value,   // a value of `type` at `dst`
    Items,   // the items array of list `type` at `dst`; `aux` is the owner frame, `size` the list size
    Pairs,   // the pairs array of dictionary `type`; `aux` is its insert group
    Pair,    // one pair of dictionary `type`; `aux` is the pair index
};

struct Target {
    To to = To::Skip;
    const TypeDesc* type = nullptr;
    void* dst = nullptr;
    uint32_t aux = 0;
    int32_t size = 0;
};

// The decode of one stream member, fixed per (class record, bound type).
enum class Op : uint8_t {
    // Members declared primitive: the bytes follow directly.
    Bool, I32, I64, F32, F64, Date, Size, Enum, Ignore, KeyPrim, ValuePrim,
    // Members that hold a record; Str: a string member (most often written inline, read without a record turn).
    Member, Str, Items, Comparer, Pairs, Key, Value, Skip,
};

enum class PlanKind : uint8_t { None, Record, Enum, List, Dict, Pair };

// How ReadInPlace reads a member, fixed with the plan.
enum class In : uint8_t {
    Run,     // the first of a run of numbers
    Number,  // a number of the value
    Prim,    // any other member declared primitive: a list size, an enum's value, a pair's key or value, one ignored
    Inline,  // Op::Member: a record, read here when it is a flat value-type record
    Text,    // Op::Str: a string, read here when it is a new short one
    Stop,    // anything else: the general path's
};

struct PlanMember {
    Op op = Op::Skip;
    uint32_t offset = 0;
    const TypeDesc* type = nullptr;
    uint8_t bytes = 0;  // members declared primitive: their size (the bytes follow directly)
    PrimitiveType primitive = PrimitiveType::None;
    In in = In::Stop;
    // A record's numbers that lie back to back both in the stream and in the value: the first of them copies all
    // `run` members (`runBytes` bytes) at once. Zero on the others.
    uint8_t run = 0;
    uint16_t runBytes = 0;
    // Member: the class of the last value-type record read in one go here (its metadata id, 0 for none: no class
    // record has id 0) and the flat plan it was read with. The stream's class records and plans never change during
    // a decode, so a record of the same metadata id is read with that plan again without looking its class up.
    PlanKind flatKind = PlanKind::None;
    int32_t flatMeta = 0;
    uint32_t flatOff = 0, flatCount = 0;
    uint32_t flatText = kNone;  // the plan is one text alone: its offset in the value
};

struct ClassInfo {
    std::string_view name;
    uint32_t memberOff = 0, memberCount = 0;
    bool hasTypes = false;
    bool system = false;  // a framework class (no library)
    // The cached plan.
    const TypeDesc* planType = nullptr;
    PlanKind planKind = PlanKind::None;
    uint32_t planOff = 0;
    // Every member of the plan is read in place, at most one of them a string (an enum, a cell of one text).
    bool planFlat = false;
    const TypeDesc* listType = nullptr;  // Record plans of a type with a list base: its list
    uint32_t listOffset = 0;
    uint32_t skipPlanOff = kNone;  // the plan that binds nothing
};

enum class State : uint8_t {
    Free,     // not seen
    Pending,  // referenced, not yet seen
    String,   // a string (shareable): a, b = offset and length of its text in the input
    Empty,    // a zero-length array (shareable)
    Shared,   // a member-less system object (shareable): a = its class
    Bound,    // decoded into its one destination
    Unbound,  // seen with nothing referring to it: parsed only
};

// A slot whose epoch is not the decode's own is left from an earlier decode and counts as Free, so the table is
// never cleared between decodes. One slot serves an id and its negation (writers number objects and inline value
// types from one counter, the latter negated): `negative` says which of the two owns it. Sixteen bytes: a table's
// decode takes a slot for every record of the stream.
constexpr uint32_t kEpochs = 1u << 16;
struct Slot {
    uint16_t epoch = 0;  // below kEpochs
    State state = State::Free;
    bool negative = false;
    uint32_t meta = kNone;  // the class record this id defined
    // Pending: the chain of waiting destinations (first, last; its length is kept in the first); String: offset
    // and length of the text in the input; Shared: the class.
    uint32_t a = kNone, b = kNone;
};
static_assert(sizeof(Slot) == 16);

struct Waiter {
    Target t;
    uint32_t next = kNone;
    uint32_t count = 0;  // the first of a chain: the chain's length
};

enum class Items : uint8_t { Unset, Null, Empty, Waiting };

struct Frame {
    int64_t remaining = 0;           // members or elements still to read
    char* base = nullptr;            // Record, Enum: the value; List: the vector; Dict: the dictionary
    const TypeDesc* type = nullptr;  // Record, Enum, List, Dict: that type; Pair and arrays: the list/dict type
    // A list owner (a List, or a Record with a list base).
    const TypeDesc* listType = nullptr;
    void* listDst = nullptr;
    void* vec = nullptr;             // arrays bound to a list: the vector
    uint32_t cls = 0;
    uint32_t next = 0;               // next member or element index
    uint32_t planOff = 0;
    uint32_t aux = 0;                // Dict, Pairs array: insert group; Pair: pair index
    uint32_t itemsWaiter = 0;
    int32_t listSize = 0;
    int32_t size = 0;                // arrays bound to a list: elements bound
    bool isArray = false;
    PlanKind plan = PlanKind::None;
    Items items = Items::Unset;
    To elems = To::Skip;             // arrays: what the elements bind to
};

struct PairTemp {
    void* key;
    void* value;
    uint32_t next = kNone;
};
struct Group {
    const TypeDesc* type;
    void* dict;
    uint32_t first = kNone, last = kNone;
};

// Elements that may be null in a list (they stay default).
bool Nullable(const TypeDesc& e) {
    return e.kind == FieldKind::String || e.kind == FieldKind::List || e.kind == FieldKind::Dictionary ||
           (e.kind == FieldKind::Record && !e.isValueType);
}

void StoreDateTime(void* dst, uint64_t b) {
    auto* d = static_cast<DateTime*>(dst);
    d->ticks = int64_t(b & 0x3FFFFFFFFFFFFFFFull);
    uint64_t k = b >> 62;
    d->kind = k == 1 ? DateTimeKind::Utc : k >= 2 ? DateTimeKind::Local : DateTimeKind::Unspecified;
}

// Whether StoreNumber stores the member.
inline bool IsNumber(Op op) {
    return op == Op::Bool || op == Op::I32 || op == Op::F32 || op == Op::I64 || op == Op::F64 || op == Op::Date;
}

// A number member's bytes into its field; false for a member declared primitive that is not a number of the value
// (a list size, an enum's value, a dictionary pair's part, an ignored member).
inline bool StoreNumber(Op op, void* dst, const uint8_t* q) {
    switch (op) {
    case Op::Bool: *static_cast<bool*>(dst) = q[0] != 0; return true;
    case Op::I32: case Op::F32: std::memcpy(dst, q, 4); return true;
    case Op::I64: case Op::F64: std::memcpy(dst, q, 8); return true;
    case Op::Date: { uint64_t b; std::memcpy(&b, q, 8); StoreDateTime(dst, b); return true; }
    default: return false;
    }
}

// Appends a text that fits the string's room, with every call of the append inlined.
[[gnu::flatten]] inline void AppendInPlace(std::string& dst, std::string_view text) {
    dst.append(text.data(), text.size());
}

// A member's text from the stream (never overlapping the string): cleared and appended, which costs less than the
// general replace of assign for the short texts of a table's rows.
inline void SetText(std::string& dst, std::string_view text) {
    // A fresh value's strings are empty already: clearing one would make the append read its length again.
    if (!dst.empty()) dst.clear();
    if (text.size() <= dst.capacity()) [[likely]] {
        // The common case: the text fits the string's room (a short text fits an empty string's own buffer).
        AppendInPlace(dst, text);
        return;
    }
    dst.append(text.data(), text.size());
}

// The working tables of one decode, kept between decodes on a thread so that their memory is reused.
struct Scratch {
    std::vector<Slot> slots;  // by the object id's magnitude; slots of other epochs are free
    uint32_t epoch = 0;       // of the decode running or last run
    std::vector<Waiter> waiters;
    std::vector<ClassInfo> classes;
    std::vector<MemberDef> members;
    std::vector<PlanMember> plan;
    std::vector<Frame> stack;
    bool busy = false;
    void Clear() {
        waiters.clear();
        classes.clear();
        members.clear();
        plan.clear();
        stack.clear();
    }
};

// Writers number a table's records in stream order: the slots a few rows ahead of one being taken are fetched early
// (a hint only; the address is worked out as a number, so it may lie past the table).
[[gnu::always_inline]] inline void FetchAhead(const Slot* s) {
    constexpr uintptr_t kAhead = 32 * sizeof(Slot);
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(s) + kAhead), 1);
}

// The reading state that ReadInPlace keeps in registers: its stores into the value go through a char pointer, which
// may alias anything, so the decoder's own fields would be read again after each of them. Kept back with Keep.
struct InPlace {
    const uint8_t* p;
    const uint8_t* end;
    const uint8_t* begin;
    uint64_t budget;    // records the stream may still hold
    uint64_t records0;  // the decoder's record count when the reading began, and the budget then
    uint64_t budget0;
    Slot* slots;
    uint64_t slotCount;
    uint16_t epoch;
    // The slot of a new object of this id in the flat table, not taken yet: one free in this decode or left from an
    // earlier one, either of which the caller overwrites whole when it takes it (a free slot holds nothing yet).
    // Null for an id seen already, and for one the flat table does not hold (the caller's general path handles it).
    [[gnu::always_inline]] Slot* NewSlot(int32_t id) const {
        uint64_t k = id < 0 ? uint64_t(-int64_t(id)) : uint64_t(id);
        if (k >= slotCount) return nullptr;
        Slot& s = slots[k];
        if (s.epoch != epoch) return &s;
        return s.negative == (id < 0) && s.state == State::Free ? &s : nullptr;
    }
};

class Decoder : RecordIn<Decoder> {
public:
    Decoder(std::span<const uint8_t> bytes, std::string& error, const Limits& limits, Scratch& scratch)
        : RecordIn(bytes, error, limits), idCap_(bytes.size() + 64), memoryCap_(ListMemoryCap(bytes.size())),
          slots_(scratch.slots), waiters_(scratch.waiters), classes_(scratch.classes),
          members_(scratch.members), plan_(scratch.plan), stack_(scratch.stack) {
        scratch.Clear();
        if (++scratch.epoch == kEpochs) {
            // Once in kEpochs decodes the epochs wrap: the old slots are dropped instead.
            slots_.clear();
            scratch.epoch = 1;
        }
        epoch_ = uint16_t(scratch.epoch);
        // Every object record takes more than 8 bytes in a table's stream: ids numbered from 1, as writers number
        // them, find their slot without growing the table; a stream of denser ids still grows it below.
        size_t expected = std::min<size_t>(idCap_, bytes.size() / 8 + 64);
        if (slots_.size() < expected) slots_.resize(expected);
        KeepSlotView();
    }
    ~Decoder() {
        for (auto& g : groups_)
            for (uint32_t i = g.first; i != kNone; i = temps_[i].next) {
                g.type->key->destroy(temps_[i].key);
                g.type->elem->destroy(temps_[i].value);
            }
    }

    bool Run(const TypeDesc& type, void* out);
    // The decode stopped at an object named from more than one place (see the top of this file).
    bool MetSharedObject() const { return shared_; }

private:
    // The slot of an object id: ids up to the stream size in a flat table by magnitude (the second sign of one
    // magnitude, which writers never use, and any other hostile id in a map).
    [[gnu::always_inline]] Slot& SlotOf(int32_t id) {
        uint64_t k = Magnitude(id);
        if (k < slotCount_) [[likely]] {
            Slot& s = slotData_[k];
            if (s.epoch != epoch_) [[unlikely]] return Own(s, id);
            if (s.negative == (id < 0)) [[likely]] return s;
        }
        return GrowSlot(id);
    }
    static uint64_t Magnitude(int32_t id) { return id < 0 ? uint64_t(-int64_t(id)) : uint64_t(id); }
    // The slot as this decode's, for the id: one left from an earlier decode starts free.
    Slot& Own(Slot& s, int32_t id) {
        s = Slot{epoch_, State::Free, id < 0};
        return s;
    }
    [[gnu::noinline]] Slot& GrowSlot(int32_t id) {
        uint64_t k = Magnitude(id);
        if (k < idCap_) {
            if (k >= slots_.size()) {
                slots_.resize(std::min<size_t>(idCap_, std::max<size_t>(size_t(k) + 1, slots_.size() * 2)));
                KeepSlotView();
            }
            Slot& s = slots_[size_t(k)];
            if (s.epoch != epoch_) return Own(s, id);
            if (s.negative == (id < 0)) return s;
        }
        Slot& far = far_[id];
        far.epoch = epoch_;
        far.negative = id < 0;
        return far;
    }
    // Inline: the row's inline records look up three slots each.
    [[gnu::always_inline]] const Slot* FindSlot(int32_t id) const {
        uint64_t k = Magnitude(id);
        if (k < slotCount_) [[likely]] {
            const Slot& s = slotData_[k];
            if (s.epoch != epoch_) return nullptr;
            if (s.negative == (id < 0)) [[likely]] return &s;
        }
        return FindFarSlot(id);
    }
    [[gnu::noinline]] const Slot* FindFarSlot(int32_t id) const {
        if (far_.empty()) return nullptr;
        auto it = far_.find(id);
        return it == far_.end() ? nullptr : &it->second;
    }

    friend class RecordIn<Decoder>;
    // A value position is read into a Target; a multiple-null record there leaves its count in nulls_.
    std::vector<MemberDef>& Members() { return members_; }
    bool OnLibrary(int32_t, std::string_view) { return true; }
    bool OnNull(const Target& t) { return BindNull(t); }
    bool OnNulls(const Target&, int32_t n, bool) {
        nulls_ = n;
        return true;
    }
    bool OnReference(const Target& t, int32_t id) { return Reference(t, id); }
    bool OnBoxed(const Target& t, PrimitiveType p, uint64_t bits) { return BindBoxed(t, p, bits); }
    bool OnString(const Target& t, int32_t id, std::string_view text, bool top);
    bool OnClass(const Target& t, RecordType type, const ClassDef& d, bool top);
    bool TopRecord(int32_t id, int32_t metadataId);
    // A member-less system object, which any number of references may name.
    [[gnu::noinline]] bool SharedClass(const Target& t, int32_t id, uint32_t cls, bool top);
    bool OnArray(const Target& t, const ArrayDef& a, bool top);
    // The class a class record is of: defined by it, or by the record a ClassWithId names.
    bool ClassOf(RecordType type, const ClassDef& d, uint32_t& cls);
    bool Plan(uint32_t cls, PlanKind kind, const TypeDesc& t, uint32_t& off);
    bool CheckPrimitive(const TypeDesc& t, PrimitiveType p, Op& op);
    static void JoinRuns(std::vector<PlanMember>& plan);

    // A record in a value position (a member, an element, or the top level when `top`).
    bool Reference(const Target& t, int32_t id);
    // The targets an object with this id binds to: `t` inline, its waiting references at the top level.
    // Null when the id may not be claimed (the error is set).
    [[gnu::always_inline]] Slot* Claim(int32_t id, bool top, bool shareable, const Target& inlineTarget,
                                       uint32_t& first, uint32_t& count) {
        Slot& s = SlotOf(id);
        first = kNone;
        count = 0;
        // The common cases: a new inline object, or a top-level object that one reference waits for.
        if (id != 0 && RoomForRecord() &&
            (s.state == State::Free || (top && s.state == State::Pending && Waiting(s) <= 1))) [[likely]] {
            if (s.state == State::Pending) {
                --pending_;
                first = s.a;
                count = Waiting(s);
            }
            s.state = (top ? count > 0 : inlineTarget.to != To::Skip) ? State::Bound : State::Unbound;
            s.a = s.b = kNone;
            ++records_;
            return &s;
        }
        return ClaimSlow(id, top, shareable, inlineTarget, first, count);
    }
    Slot* ClaimSlow(int32_t id, bool top, bool shareable, const Target& inlineTarget, uint32_t& first, uint32_t& count);
    // The references waiting for a pending object.
    uint32_t Waiting(const Slot& s) const { return s.a == kNone ? 0 : waiters_[s.a].count; }

    bool BindNull(const Target& t);
    bool BindBoxed(const Target& t, PrimitiveType p, uint64_t bits);
    bool BindString(const Target& t, std::string_view text);
    bool BindClass(const Target& t, uint32_t cls) {
        if (t.to == To::Value && t.type->kind == FieldKind::Record) {
            const ClassInfo& c = classes_[cls];
            if (c.planType == t.type && c.planKind == PlanKind::Record && !c.listType && c.memberCount) [[likely]]
                return BindRecord(t, cls);
        }
        return BindAnyClass(t, cls);
    }
    [[gnu::noinline]] bool BindRecord(const Target& t, uint32_t cls);
    bool BindAnyClass(const Target& t, uint32_t cls);
    bool BindArray(const Target& t, RecordType type, int32_t rank, int32_t length, const MemberType& elem,
                   const uint8_t* data, Frame& f);
    bool StorePrimitive(const TypeDesc& t, void* dst, PrimitiveType p, uint64_t bits);
    bool Push(Frame& f);
    // A frame read to its end: a list owner's list is checked and sized.
    bool EndFrame(const Frame& f) { return f.isArray || !f.listType || EndList(f); }
    bool EndList(const Frame& f);
    bool Step();
    bool MemberRun(Frame& f);
    // `f`: the frame of a plan that holds a list size, an enum's value or a pair's key or value; null for others.
    PlanMember* ReadInPlace(PlanMember* pm, const PlanMember* stop, char* base, Frame* f);
    InPlace Reading() const {
        const uint64_t budget = records_ < limits_.maxRecords ? limits_.maxRecords - records_ : 0;
        return {p_, end_, begin_, budget, records_, budget, slotData_, slotCount_, epoch_};
    }
    void Keep(const InPlace& r) {
        p_ = r.p;
        records_ = r.records0 + (r.budget0 - r.budget);
    }
    // A text read in place, for ReadInPlace to set: its field and its bytes in the input.
    struct TextOut {
        std::string* dst;
        const uint8_t* chars;
        uint32_t n;
    };
    // 0: left for the general path; 1: read; 2: read, and `text` is to be set.
    [[gnu::always_inline]] inline int InlineRecord(PlanMember& pm, char* base, InPlace& r, TextOut& text);
    [[gnu::noinline]] bool LearnFlat(PlanMember& pm, int32_t meta);
    [[gnu::always_inline]] inline bool OneTextCell(char* textField, int32_t id, InPlace& r, TextOut& text);
    struct NewText {
        int32_t id = 0;
        Slot* slot = nullptr;
        const uint8_t* chars = nullptr;
        const uint8_t* end = nullptr;
    };
    [[gnu::always_inline]] inline bool PeekNewText(const uint8_t* q, const Slot* own, const InPlace& r, NewText& t);
    bool MemberStep(uint32_t frameIndex);
    bool ElementStep(Frame& f, uint32_t frameIndex);
    bool Mismatch(const TypeDesc& t) {
        return Fail("member of type " + ClassNameOf(t) + " holds another kind of value");
    }
    bool ListSize(const TypeDesc& list, int32_t size, int32_t length) {
        if (size < 0 || size > length)
            return Fail("list size " + std::to_string(size) + " exceeds its array of " + std::to_string(length));
        if (!list.at) return Fail("lists of bool cannot be bound");
        if (uint64_t(size) * list.elem->size > memoryCap_)
            return Fail("list of " + std::to_string(size) + " elements is too large for the stream");
        return Spend(uint64_t(size) * list.elem->size);
    }
    bool Spend(uint64_t bytes) {
        if (bytes > memoryCap_ - spent_) return Fail("the stream's objects make a value too large for the stream");
        spent_ += bytes;
        return true;
    }

    // The root must be of the requested class; callers tell a file of another record by this message's opening.
    bool RootIs(int32_t id, std::string_view actual) { return id != rootId_ || RootClassIs(actual); }
    [[gnu::noinline]] bool RootClassIs(std::string_view actual) {
        std::string expected = ClassNameOf(*rootType_);
        if (actual == expected) return true;
        error_ = std::string(kOtherRootClass) + std::string(actual) + ", expected " + expected;
        return false;
    }

    int32_t rootId_ = 0;
    uint16_t epoch_ = 0;
    const TypeDesc* rootType_ = nullptr;
    const uint64_t idCap_;
    const uint64_t memoryCap_;
    uint64_t spent_ = 0;    // bytes of lists and strings bound so far, at most memoryCap_
    uint64_t pending_ = 0;  // slots in State::Pending
    std::vector<Slot>& slots_;
    // The slot table's storage as the lookups read it, renewed whenever the table grows.
    Slot* slotData_ = nullptr;
    uint64_t slotCount_ = 0;
    void KeepSlotView() {
        slotData_ = slots_.data();
        slotCount_ = slots_.size();
    }
    std::unordered_map<int32_t, Slot> far_;
    std::vector<Waiter>& waiters_;
    std::vector<ClassInfo>& classes_;
    std::vector<MemberDef>& members_;
    std::vector<PlanMember>& plan_;
    std::vector<Frame>& stack_;
    std::vector<PairTemp> temps_;
    std::vector<Group> groups_;
    int32_t nulls_ = 0;  // the count of the last multiple-null record read
    int32_t topMeta_ = 0;  // the metadata id of the last top-level ClassWithId record of a class not shareable, and
    uint32_t topClass_ = 0;  // its class
    bool shared_ = false;
    bool Shared(int32_t id) {
        shared_ = true;
        return Fail("object " + std::to_string(id) + " is named from more than one place");
    }
};

bool Decoder::ClassOf(RecordType type, const ClassDef& d, uint32_t& cls) {
    if (type == RecordType::ClassWithId) {
        const Slot* s = FindSlot(d.metadataId);
        if (!s || s->meta == kNone)
            return Fail("ClassWithId refers to unknown class metadata " + std::to_string(d.metadataId));
        cls = s->meta;
        return true;
    }
    if (!ObjectId(d.id)) return false;
    Slot& s = SlotOf(d.id);
    if (s.meta != kNone) return Fail("duplicate object id " + std::to_string(d.id));
    ClassInfo c;
    c.name = d.name;
    c.memberOff = d.memberOff;
    c.memberCount = d.memberCount;
    c.hasTypes = d.hasTypes;
    c.system = d.system;
    cls = uint32_t(classes_.size());
    s.meta = cls;
    classes_.push_back(c);
    return true;
}

// The decode of a typed primitive member into a value of t.
bool Decoder::CheckPrimitive(const TypeDesc& t, PrimitiveType p, Op& op) {
    if (!IsPrimitiveKind(t.kind)) return Fail("expected an object for a member of type " + ClassNameOf(t));
    if (PrimitiveOf(t.kind) != p) return Mismatch(t);
    switch (t.kind) {
    case FieldKind::Bool: op = Op::Bool; break;
    case FieldKind::Int32: op = Op::I32; break;
    case FieldKind::Int64: op = Op::I64; break;
    case FieldKind::Float: op = Op::F32; break;
    case FieldKind::Double: op = Op::F64; break;
    default: op = Op::Date; break;
    }
    return true;
}

bool Decoder::Plan(uint32_t ci, PlanKind kind, const TypeDesc& t, uint32_t& off) {
    ClassInfo& c = classes_[ci];
    if (kind == PlanKind::None && c.skipPlanOff != kNone) {
        off = c.skipPlanOff;
        return true;
    }
    if (kind != PlanKind::None && c.planType == &t && c.planKind == kind) {
        off = c.planOff;
        return true;
    }
    std::string className(c.name);
    if (kind != PlanKind::None) c.listType = nullptr;
    auto member = [&](uint32_t i) -> const MemberDef& { return members_[c.memberOff + i]; };
    auto typedPrimitive = [&](uint32_t i) { return c.hasTypes && member(i).type.binary == BinaryType::Primitive; };
    std::vector<PlanMember> plan(c.memberCount);
    // Members that must be these names in this order (system classes).
    auto fixed = [&](std::initializer_list<std::string_view> names) {
        if (c.memberCount != names.size()) return false;
        uint32_t i = 0;
        for (auto n : names)
            if (member(i++).name != n) return false;
        return true;
    };
    switch (kind) {
    case PlanKind::Record: {
        if (c.name != t.name) return Fail("expected an object of class " + std::string(t.name) + ", found " + className);
        const Layout& l = LayoutOf(t);
        if (!l.error.empty()) return Fail(l.error);
        c.listType = l.listItems;
        c.listOffset = uint32_t(l.listOffset);
        size_t expected = l.members.size() + (l.listItems ? 3 : 0);
        std::vector<bool> seen(l.members.size(), false);
        bool sawItems = false, sawSize = false, sawVersion = false;
        for (uint32_t i = 0; i < c.memberCount; ++i) {
            std::string_view n = member(i).name;
            PlanMember& pm = plan[i];
            bool ok = false;
            if (l.listItems && n == "List`1+_items") {
                ok = !sawItems;
                sawItems = true;
                pm = {Op::Items, uint32_t(l.listOffset), l.listItems};
            } else if (l.listItems && n == "List`1+_size") {
                ok = !sawSize;
                sawSize = true;
                pm.op = Op::Size;
            } else if (l.listItems && n == "List`1+_version") {
                ok = !sawVersion;
                sawVersion = true;
                pm.op = Op::Ignore;
            } else {
                size_t m = 0;
                while (m < l.members.size() && l.members[m].name != n) ++m;
                if (m == l.members.size())
                    return Fail("class " + className + " has member " + std::string(n) + " that our layout does not know");
                ok = !seen[m];
                seen[m] = true;
                pm = {Op::Member, uint32_t(l.members[m].offset), l.members[m].type};
            }
            if (!ok) return Fail("class " + className + " lists member " + std::string(n) + " twice");
        }
        if (c.memberCount != expected) {
            for (size_t m = 0; m < l.members.size(); ++m)
                if (!seen[m]) return Fail("class " + className + " lacks member " + l.members[m].name);
            return Fail("class " + className + " lacks its list members");
        }
        break;
    }
    case PlanKind::Enum:
        if (c.name != t.name) return Fail("expected an object of class " + std::string(t.name) + ", found " + className);
        if (!fixed({"value__"}) || !typedPrimitive(0) || member(0).type.primitive != PrimitiveType::Int32)
            return Fail("enum " + className + " is not an int32 value__ object");
        plan[0].op = Op::Enum;
        break;
    case PlanKind::List:
        if (className != ClassNameOf(t))
            return Fail("expected an object of class " + ClassNameOf(t) + ", found " + className);
        if (!fixed({"_items", "_size", "_version"}) || !typedPrimitive(1) ||
            member(1).type.primitive != PrimitiveType::Int32)
            return Fail("list " + className + " lacks _items, _size, _version");
        plan[0] = {Op::Items, 0, &t};
        plan[1].op = Op::Size;
        plan[2].op = Op::Ignore;
        break;
    case PlanKind::Dict:
        if (className != ClassNameOf(t))
            return Fail("expected an object of class " + ClassNameOf(t) + ", found " + className);
        if (!fixed({"Version", "Comparer", "HashSize"}) && !fixed({"Version", "Comparer", "HashSize", "KeyValuePairs"}))
            return Fail("dictionary " + className + " lacks Version, Comparer, HashSize");
        plan[0].op = plan[2].op = Op::Ignore;
        plan[1].op = Op::Comparer;
        if (c.memberCount == 4) plan[3].op = Op::Pairs;
        break;
    case PlanKind::Pair:
        if (className != PairName(t))
            return Fail("expected an object of class " + PairName(t) + ", found " + className);
        if (!fixed({"key", "value"})) return Fail("pair of " + ClassNameOf(t) + " lacks key and value");
        plan[0] = {Op::Key, 0, t.key};
        plan[1] = {Op::Value, 0, t.elem};
        break;
    case PlanKind::None: break;
    }
    // Members declared primitive are read as raw bytes: fix their decode now.
    for (uint32_t i = 0; i < c.memberCount; ++i) {
        PlanMember& pm = plan[i];
        if (!typedPrimitive(i)) {
            if (pm.op == Op::Ignore) pm.op = Op::Skip;
            continue;
        }
        PrimitiveType p = member(i).type.primitive;
        pm.bytes = uint8_t(PrimitiveSize(p));
        pm.primitive = p;
        switch (pm.op) {
        case Op::Skip: pm.op = Op::Ignore; break;
        case Op::Member: if (!CheckPrimitive(*pm.type, p, pm.op)) return false; break;
        case Op::Key: case Op::Value: {
            Op ignored;
            if (!CheckPrimitive(*pm.type, p, ignored)) return false;
            pm.op = pm.op == Op::Key ? Op::KeyPrim : Op::ValuePrim;
            break;
        }
        case Op::Size:
            if (p != PrimitiveType::Int32) return Fail("list size is not an int32");
            break;
        case Op::Enum: case Op::Ignore: break;
        default: return Fail("expected an object for member " + std::string(member(i).name) + " of " + className);
        }
    }
    for (PlanMember& pm : plan)
        if (pm.op == Op::Member && pm.type->kind == FieldKind::String) pm.op = Op::Str;
    if (kind == PlanKind::Record) JoinRuns(plan);
    for (PlanMember& pm : plan) {
        pm.in = pm.run ? In::Run : pm.bytes ? (IsNumber(pm.op) ? In::Number : In::Prim)
              : pm.op == Op::Member ? In::Inline : pm.op == Op::Str ? In::Text : In::Stop;
    }
    off = uint32_t(plan_.size());
    plan_.insert(plan_.end(), plan.begin(), plan.end());
    if (kind == PlanKind::None) {
        c.skipPlanOff = off;
    } else {
        c.planType = &t;
        c.planKind = kind;
        c.planOff = off;
        uint32_t texts = 0;
        bool flat = true;
        for (const PlanMember& pm : plan) {
            texts += pm.op == Op::Str;
            flat &= pm.bytes != 0 || pm.op == Op::Str;
        }
        c.planFlat = flat && texts <= 1 && (kind == PlanKind::Record || kind == PlanKind::Enum);
    }
    return true;
}

// Numbers stored as their bytes, little-endian as the stream has them.
static bool Raw(Op op) { return op == Op::I32 || op == Op::F32 || op == Op::I64 || op == Op::F64; }

void Decoder::JoinRuns(std::vector<PlanMember>& plan) {
    for (size_t i = 0; i < plan.size();) {
        size_t j = i + 1;
        size_t bytes = plan[i].bytes;
        if (Raw(plan[i].op))
            while (j < plan.size() && j - i < 255 && Raw(plan[j].op) && bytes + plan[j].bytes <= 0xFFFF &&
                   plan[j].offset == plan[i].offset + bytes) {
                bytes += plan[j].bytes;
                ++j;
            }
        if (j - i > 1) {
            plan[i].run = uint8_t(j - i);
            plan[i].runBytes = uint16_t(bytes);
        }
        i = j;
    }
}

bool Decoder::StorePrimitive(const TypeDesc& t, void* dst, PrimitiveType p, uint64_t b) {
    if (!IsPrimitiveKind(t.kind)) return Fail("expected an object for a member of type " + ClassNameOf(t));
    if (PrimitiveOf(t.kind) != p) return Mismatch(t);
    switch (t.kind) {
    case FieldKind::Bool: *static_cast<bool*>(dst) = (b & 0xFF) != 0; break;
    case FieldKind::Int32: { uint32_t u = uint32_t(b); std::memcpy(dst, &u, 4); break; }
    case FieldKind::Int64: std::memcpy(dst, &b, 8); break;
    case FieldKind::Float: { uint32_t u = uint32_t(b); std::memcpy(dst, &u, 4); break; }
    case FieldKind::Double: std::memcpy(dst, &b, 8); break;
    default: StoreDateTime(dst, b); break;
    }
    return true;
}

bool Decoder::BindNull(const Target& t) {
    switch (t.to) {
    case To::Skip: case To::Object: case To::Pairs: return true;
    case To::Items: stack_[t.aux].items = Items::Null; return true;
    case To::Pair: return Fail("null pair in dictionary " + ClassNameOf(*t.type));
    case To::Value: break;
    }
    const TypeDesc& type = *t.type;
    if (IsPrimitiveKind(type.kind)) return Mismatch(type);
    if (type.kind == FieldKind::String) {
        static_cast<std::string*>(t.dst)->clear();
        return true;
    }
    if (type.kind == FieldKind::Enum || (type.kind == FieldKind::Record && type.isValueType))
        return Fail("null value of " + ClassNameOf(type));
    if (type.kind == FieldKind::ObjectRef) return Fail("object references cannot be bound");
    return true;  // a none list, dictionary or class stays default
}

bool Decoder::BindBoxed(const Target& t, PrimitiveType p, uint64_t bits) {
    switch (t.to) {
    case To::Skip: return true;
    case To::Value:
        if (IsPrimitiveKind(t.type->kind)) return StorePrimitive(*t.type, t.dst, p, bits);
        return Fail("expected an object for a member of type " + ClassNameOf(*t.type));
    default: return Fail("expected an object, found a boxed primitive");
    }
}

bool Decoder::BindString(const Target& t, std::string_view text) {
    switch (t.to) {
    case To::Skip: case To::Object: return true;
    case To::Items: return Fail("list items are not an array");
    case To::Pairs: return Fail("dictionary pairs are not an array");
    case To::Pair: return Fail("expected a pair of " + ClassNameOf(*t.type) + ", found a string");
    case To::Value: break;
    }
    if (t.type->kind == FieldKind::String) {
        // One string may be named any number of times: its copies count against the memory of the stream.
        if (!Spend(text.size())) return false;
        static_cast<std::string*>(t.dst)->assign(text);
        return true;
    }
    if (IsPrimitiveKind(t.type->kind)) return Mismatch(*t.type);
    return Fail("expected an object of class " + ClassNameOf(*t.type) + ", found an array or string");
}

bool Decoder::Reference(const Target& t, int32_t id) {
    if (t.to == To::Value && IsPrimitiveKind(t.type->kind)) return Mismatch(*t.type);
    Slot& s = SlotOf(id);
    switch (s.state) {
    case State::Free:
    case State::Pending:
        if (s.state == State::Free) {
            s.state = State::Pending;
            ++pending_;
        }
        if (t.to == To::Skip) return true;  // a reference from unbound content binds nothing
        {
            uint32_t w = uint32_t(waiters_.size());
            waiters_.push_back({t, kNone});
            if (s.a == kNone) s.a = w;
            else waiters_[s.b].next = w;
            s.b = w;
            ++waiters_[s.a].count;
            if (t.to == To::Items) {
                stack_[t.aux].items = Items::Waiting;
                stack_[t.aux].itemsWaiter = w;
            }
        }
        return true;
    case State::String:
        return BindString(t, {reinterpret_cast<const char*>(begin_) + s.a, s.b});
    case State::Empty: {
        if (t.to == To::Items) {
            stack_[t.aux].items = Items::Empty;
            return true;
        }
        Frame f;
        return BindArray(t, RecordType::ArraySingleObject, 1, 0, MemberType{}, nullptr, f);
    }
    case State::Shared: return BindClass(t, s.a);
    case State::Bound:
        if (t.to == To::Skip) return true;
        return Shared(id);
    case State::Unbound:
        if (t.to == To::Skip) return true;
        return Shared(id);
    }
    return true;
}

// Marks the id as seen and gives the targets the object binds to: the inline target, or at the top level the
// chain of references waiting for it (`first`, `count`; none: parsed only).
Slot* Decoder::ClaimSlow(int32_t id, bool top, bool shareable, const Target& inlineTarget, uint32_t& first,
                         uint32_t& count) {
    if (!ObjectId(id)) return nullptr;
    Slot& s = SlotOf(id);
    first = kNone;
    count = 0;
    if (s.state == State::Pending) {
        --pending_;
        first = s.a;
        count = Waiting(s);
        if (!top && count && inlineTarget.to != To::Skip && !shareable) return Shared(id), nullptr;
        if (!top && count && !shareable)
            return Fail("object " + std::to_string(id) + " is written inline after a reference to it"), nullptr;
        if (count > 1 && !shareable) return Shared(id), nullptr;
    } else if (s.state != State::Free) {
        return Fail("duplicate object id " + std::to_string(id)), nullptr;
    }
    bool bound = top ? count > 0 : inlineTarget.to != To::Skip || count > 0;
    s.state = bound ? State::Bound : State::Unbound;
    s.a = s.b = kNone;
    return CountRecord() ? &s : nullptr;
}

bool Decoder::OnString(const Target& t, int32_t id, std::string_view text, bool top) {
    uint32_t first, count;
    Slot* s = Claim(id, top, true, t, first, count);
    if (!s) return false;
    if (top && count && !RootIs(id, "an array or string")) return false;
    s->state = State::String;
    s->a = uint32_t(reinterpret_cast<const uint8_t*>(text.data()) - begin_);
    s->b = uint32_t(text.size());
    for (uint32_t w = first; w != kNone; w = waiters_[w].next)
        if (!BindString(waiters_[w].t, text)) return false;
    return top || BindString(t, text);
}

bool Decoder::Push(Frame& f) {
    if (f.remaining == 0) return EndFrame(f);
    if (!Nest(stack_.size())) return false;
    stack_.push_back(f);
    return true;
}

bool Decoder::BindAnyClass(const Target& t, uint32_t cls) {
    // Built here and pushed only when the record holds a member that needs a record of its own.
    Frame f;
    f.cls = cls;
    f.remaining = classes_[cls].memberCount;
    PlanKind kind = PlanKind::None;
    switch (t.to) {
    case To::Skip: case To::Object: break;
    case To::Items: return Fail("list items are not an array");
    case To::Pairs: return Fail("dictionary pairs are not an array");
    case To::Pair:
        kind = PlanKind::Pair;
        f.type = t.type;
        f.aux = t.aux;
        break;
    case To::Value: {
        const TypeDesc& type = *t.type;
        f.type = &type;
        f.base = static_cast<char*>(t.dst);
        switch (type.kind) {
        case FieldKind::Record: kind = PlanKind::Record; break;
        case FieldKind::Enum: kind = PlanKind::Enum; break;
        case FieldKind::List:
            kind = PlanKind::List;
            f.listType = &type;
            f.listDst = t.dst;
            break;
        case FieldKind::Dictionary:
            kind = PlanKind::Dict;
            break;
        case FieldKind::String: return Fail("expected a string");
        case FieldKind::ObjectRef: return Fail("object references cannot be bound");
        default: return Mismatch(type);
        }
        break;
    }
    }
    f.plan = kind;
    const TypeDesc& planType = kind == PlanKind::None ? TypeOf<int32_t>() : kind == PlanKind::Pair ? *t.type : *f.type;
    const ClassInfo& ci = classes_[cls];
    if (kind != PlanKind::None && ci.planType == &planType && ci.planKind == kind) f.planOff = ci.planOff;
    else if (!Plan(cls, kind, planType, f.planOff)) return false;
    if (kind == PlanKind::Record && classes_[cls].listType) {
        f.listType = classes_[cls].listType;
        f.listDst = f.base + classes_[cls].listOffset;
    }
    if (kind == PlanKind::Dict) {
        f.type->clear(t.dst);
        f.aux = uint32_t(groups_.size());
        groups_.push_back({f.type, t.dst});
    }
    // The members that need no record of their own (an enum, a small struct, a row's numbers and short texts)
    // are read now, without a turn of the main loop.
    if (f.remaining && (!Nest(stack_.size()) || !MemberRun(f))) return false;
    if (f.remaining == 0) return EndFrame(f);
    stack_.push_back(f);
    return true;
}

// BindClass for a record whose class is planned for its type, has members and no list base (a table's row): its
// members are read in place, and a frame is made only when one of them needs a record of its own.
bool Decoder::BindRecord(const Target& t, uint32_t cls) {
    const ClassInfo& c = classes_[cls];
    const uint32_t planOff = c.planOff, count = c.memberCount;
    if (!Nest(stack_.size())) return false;
    char* base = static_cast<char*>(t.dst);
    PlanMember* from = plan_.data() + planOff;
    // A record plan holds no list size (it has no list base), no enum value and no pair's key or value: no frame
    // is read.
    const PlanMember* pm = ReadInPlace(from, from + count, base, nullptr);
    if (!pm) return false;
    const uint32_t n = uint32_t(pm - from);
    if (n == count) return true;
    Frame f;
    f.cls = cls;
    f.remaining = count - n;
    f.next = n;
    f.base = base;
    f.type = t.type;
    f.plan = PlanKind::Record;
    f.planOff = planOff;
    stack_.push_back(f);
    return true;
}

// OnClass for a ClassWithId record at the top level, as a table's rows come: the class of the last such record is
// kept, so a row of the same class needs no lookup of its class.
bool Decoder::TopRecord(int32_t id, int32_t metadataId) {
    uint32_t cls;
    if (metadataId != 0 && metadataId == topMeta_) {
        cls = topClass_;
    } else {
        ClassDef d;
        d.id = id;
        d.metadataId = metadataId;
        if (!ClassOf(RecordType::ClassWithId, d, cls)) return false;
        const ClassInfo& c = classes_[cls];
        if (IsShareable(RecordType::ClassWithId, c.system, c.memberCount)) return SharedClass(Target{}, id, cls, true);
        // A class record's metadata id and class never change once seen.
        topMeta_ = metadataId;
        topClass_ = cls;
    }
    uint32_t first, count;
    if (!Claim(id, true, false, Target{}, first, count)) return false;
    // The rows come in the order of the references that wait for them: the next rows' waiters are fetched early.
    if (first != kNone && first + 2 < waiters_.size()) __builtin_prefetch(&waiters_[first + 2]);
    if (uint64_t(id) + 2 < slotCount_) __builtin_prefetch(&slotData_[uint64_t(id) + 2], 1);
    if (count == 0) return BindClass(Target{}, cls);
    if (!RootIs(id, classes_[cls].name)) return false;
    const Target t = waiters_[first].t;
    return BindClass(t, cls);
}

bool Decoder::OnClass(const Target& t, RecordType type, const ClassDef& d, bool top) {
    int32_t id = d.id;
    uint32_t cls = 0;
    if (!ClassOf(type, d, cls)) return false;
    const ClassInfo& c = classes_[cls];
    if (IsShareable(type, c.system, c.memberCount)) [[unlikely]] return SharedClass(t, id, cls, top);
    uint32_t first, count;
    if (!Claim(id, top, false, t, first, count)) return false;
    if (top && count && !RootIs(id, classes_[cls].name)) return false;
    if (!top) return BindClass(t, cls);
    if (count == 0) return BindClass(Target{}, cls);
    return BindClass(waiters_[first].t, cls);
}

bool Decoder::SharedClass(const Target& t, int32_t id, uint32_t cls, bool top) {
    uint32_t first, count;
    Slot* slot = Claim(id, top, true, t, first, count);
    if (!slot) return false;
    if (top && count && !RootIs(id, classes_[cls].name)) return false;
    // Nothing to read: every reference binds the empty object, now and later.
    slot->state = State::Shared;
    slot->a = cls;
    for (uint32_t w = first; w != kNone; w = waiters_[w].next)
        if (!BindClass(waiters_[w].t, cls)) return false;
    return top || BindClass(t, cls);
}

bool Decoder::BindArray(const Target& t, RecordType type, int32_t rank, int32_t length, const MemberType& elem,
                        const uint8_t* data, Frame& f) {
    f.isArray = true;
    f.remaining = length;
    f.elems = To::Skip;
    switch (t.to) {
    case To::Skip: case To::Object: return true;
    case To::Pair: return Fail("expected a pair of " + ClassNameOf(*t.type) + ", found an array");
    case To::Value:
        if (t.type->kind == FieldKind::String) return Fail("expected a string");
        if (IsPrimitiveKind(t.type->kind)) return Mismatch(*t.type);
        return Fail("expected an object of class " + ClassNameOf(*t.type) + ", found an array or string");
    case To::Pairs:
        if (type != RecordType::BinaryArray && type != RecordType::ArraySingleObject)
            return Fail("dictionary pairs are not an array");
        if (elem.binary == BinaryType::Primitive) return true;
        f.elems = To::Pair;
        f.type = t.type;
        f.aux = t.aux;
        return true;
    case To::Items: break;
    }
    const TypeDesc& list = *t.type;
    if (rank != 1) return Fail("list items array of rank " + std::to_string(rank));
    if (!ListSize(list, t.size, length)) return false;
    list.resize(t.dst, size_t(t.size));
    if (t.size == 0) return true;
    const TypeDesc& e = *list.elem;
    if (elem.binary == BinaryType::Primitive) {
        PrimitiveType want = e.kind == FieldKind::Int32 ? PrimitiveType::Int32
                           : e.kind == FieldKind::Float ? PrimitiveType::Single
                           : e.kind == FieldKind::Int64 ? PrimitiveType::Int64
                           : e.kind == FieldKind::Double ? PrimitiveType::Double
                                                         : PrimitiveType::None;
        if (want == PrimitiveType::None || elem.primitive != want)
            return Fail("primitive array does not match a list of " + ClassNameOf(e));
        std::memcpy(list.at(t.dst, 0), data, size_t(t.size) * size_t(PrimitiveSize(want)));
        return true;
    }
    f.elems = To::Value;
    f.type = &list;
    f.vec = t.dst;
    f.size = t.size;
    return true;
}

bool Decoder::OnArray(const Target& t, const ArrayDef& a, bool top) {
    RecordType type = a.type;
    int32_t id = a.id, rank = a.rank, length = a.length;
    const MemberType& elem = a.elem;
    const uint8_t* data = a.data;
    uint32_t first, count;
    Slot* slot = Claim(id, top, length == 0, t, first, count);
    if (!slot) return false;
    if (top && count && !RootIs(id, "an array or string")) return false;
    if (length == 0) {
        slot->state = State::Empty;
        for (uint32_t w = first; w != kNone; w = waiters_[w].next) {
            Frame f;
            if (!BindArray(waiters_[w].t, type, rank, 0, elem, data, f)) return false;
        }
        Frame f;
        if (!top && t.to == To::Items) return Fail("list items array is written inline");
        return top || BindArray(t, type, rank, 0, elem, data, f);
    }
    Target bind = top ? (count ? waiters_[first].t : Target{}) : t;
    if (!top && bind.to == To::Items) return Fail("list items array is written inline");
    Frame f;
    if (!BindArray(bind, type, rank, length, elem, data, f)) return false;
    if (elem.binary == BinaryType::Primitive) return true;
    return Push(f);
}

bool Decoder::EndList(const Frame& f) {
    const TypeDesc& list = *f.listType;
    switch (f.items) {
    case Items::Null:
        if (f.listSize != 0)
            return Fail("list of " + std::to_string(f.listSize) + " elements has no items array");
        list.clear(f.listDst);
        return true;
    case Items::Empty:
        if (!ListSize(list, f.listSize, 0)) return false;
        list.resize(f.listDst, 0);
        return true;
    case Items::Waiting:
        if (f.listSize < 0) return Fail("list size " + std::to_string(f.listSize) + " is negative");
        waiters_[f.itemsWaiter].t.size = f.listSize;
        return true;
    case Items::Unset: return true;
    }
    return true;
}

bool Decoder::MemberRun(Frame& f) {
    PlanMember* from = plan_.data() + f.planOff + f.next;
    const PlanMember* pm = ReadInPlace(from, from + f.remaining, f.base, &f);
    if (!pm) return false;
    uint32_t n = uint32_t(pm - from);
    f.next += n;
    f.remaining -= n;
    return true;
}

// The members from pm on that need no record of their own, into base; where it stopped (stop when all were read),
// or null on an error. The frame is read only for the members that need it (a list size, an enum, a pair).
PlanMember* Decoder::ReadInPlace(PlanMember* pm, const PlanMember* stop, char* base, Frame* f) {
    const bool room = stack_.size() + 2 < limits_.maxDepth;
    InPlace r = Reading();
    TextOut text;
    for (; pm != stop; ++pm) {
        const size_t left = size_t(r.end - r.p);
        // Tested in the order a table's rows need them most (cells, then texts), as plain branches: the order of a
        // row's members is learnt by the branch predictor better than one jump by a table.
        const In in = pm->in;
        if (in == In::Inline) [[likely]] {
            if (room) {
                const int read = InlineRecord(*pm, base, r, text);
                if (read == 2) goto setText;
                if (read == 1) continue;
            }
            break;
        }
        if (in == In::Text) {
            // A new string written inline with a one-byte length: the common member of a table row.
            if (left < 6 || *r.p != uint8_t(RecordType::BinaryObjectString) || r.p[5] >= 0x80) break;
            int32_t id;
            std::memcpy(&id, r.p + 1, 4);
            const uint32_t n = r.p[5];
            if (n > left - 6 || id == 0 || r.budget == 0) break;
            Slot* s = r.NewSlot(id);
            if (!s) break;
            const uint8_t* chars = r.p + 6;
            *s = Slot{r.epoch, State::String, id < 0, kNone, uint32_t(chars - r.begin), n};
            r.p = chars + n;
            --r.budget;
            text = {static_cast<std::string*>(static_cast<void*>(base + pm->offset)), chars, n};
            goto setText;
        }
        // A run cut short by the stream's end is read member by member, so the error names the member's byte.
        if (in == In::Run && stop - pm >= pm->run && left >= pm->runBytes) {
            std::memcpy(base + pm->offset, r.p, pm->runBytes);
            r.p += pm->runBytes;
            pm += pm->run - 1;
            continue;
        }
        if (in == In::Run || in == In::Number) {
            if (left < pm->bytes) {
                Keep(r);
                return Fail("stream ends inside a value"), nullptr;
            }
            StoreNumber(pm->op, base + pm->offset, r.p);
            r.p += pm->bytes;
            continue;
        }
        if (in == In::Prim) {
            if (left < pm->bytes) {
                Keep(r);
                return Fail("stream ends inside a value"), nullptr;
            }
            const uint8_t* q = r.p;
            r.p += pm->bytes;
            // The plan matched each op to the declared primitive, so the sizes agree.
            switch (pm->op) {
            case Op::Size: { uint32_t u; std::memcpy(&u, q, 4); f->listSize = int32_t(u); break; }
            case Op::Enum: { uint32_t u; std::memcpy(&u, q, 4); f->type->setEnum(base, int32_t(u)); break; }
            case Op::KeyPrim: case Op::ValuePrim: {
                uint64_t b = 0;
                std::memcpy(&b, q, pm->bytes);
                void* to = pm->op == Op::KeyPrim ? temps_[f->aux].key : temps_[f->aux].value;
                Keep(r);
                if (!StorePrimitive(*pm->type, to, pm->primitive, b)) return nullptr;
                break;
            }
            default: break;
            }
            continue;
        }
        break;
    setText:
        // Every text read in place is set here: one copy of the inlined append serves them all.
        SetText(*text.dst, {reinterpret_cast<const char*>(text.chars), text.n});
    }
    Keep(r);
    return pm;
}

// A new short string record at q, for the text of an inline cell whose own slot is `own`: its id, slot (not taken
// yet) and text. False when the record is another, is cut short, or its id is 0, seen already or the cell's own.
bool Decoder::PeekNewText(const uint8_t* q, const Slot* own, const InPlace& r, NewText& t) {
    const size_t left = size_t(r.end - q);
    if (left < 6 || *q != uint8_t(RecordType::BinaryObjectString) || q[5] >= 0x80 || left - 6 < q[5]) return false;
    std::memcpy(&t.id, q + 1, 4);
    t.slot = t.id != 0 ? r.NewSlot(t.id) : nullptr;
    if (!t.slot || t.slot == own) return false;
    t.chars = q + 6;
    t.end = t.chars + q[5];
    return true;
}

// The flat plan of the class a value-type member's record names (metadata id `meta`), kept with the member; false
// when there is none.
bool Decoder::LearnFlat(PlanMember& pm, int32_t meta) {
    const FieldKind kind = pm.type->kind;
    if (kind != FieldKind::Record && kind != FieldKind::Enum) return false;
    const Slot* ms = FindSlot(meta);
    if (!ms || ms->meta == kNone) return false;
    const ClassInfo& c = classes_[ms->meta];
    if (!c.planFlat || c.planType != pm.type || c.listType) return false;
    pm.flatMeta = meta;
    pm.flatOff = c.planOff;
    pm.flatCount = c.memberCount;
    pm.flatKind = c.planKind;
    pm.flatText = c.memberCount == 1 && plan_[c.planOff].op == Op::Str ? plan_[c.planOff].offset : kNone;
    return true;
}

// InlineRecord for a cell of one text alone, the most common cell of a table, its ClassWithId record (id `id`) at
// the reading position: the text must be a new short string of another id. The same checks as PeekNewText's, made
// together; nothing is marked or consumed unless the whole cell is read. The text is left in `text` to be set.
bool Decoder::OneTextCell(char* textField, int32_t id, InPlace& r, TextOut& text) {
    // [ClassWithId id metadata] [BinaryObjectString textId length text]
    const uint8_t* const p = r.p;
    const size_t left = size_t(r.end - p);
    if (left < 15) return false;
    const uint32_t n = p[14];
    if ((p[9] ^ uint8_t(RecordType::BinaryObjectString)) | (n & 0x80) || left - 15 < n) return false;
    int32_t textId;
    std::memcpy(&textId, p + 10, 4);
    if (id == 0 || textId == 0) return false;
    Slot* own = r.NewSlot(id);
    if (!own) return false;
    Slot* ts = r.NewSlot(textId);
    if (!ts || ts == own) return false;
    FetchAhead(own);
    const uint8_t* chars = p + 15;
    r.p = chars + n;
    *own = Slot{r.epoch, State::Bound, id < 0};
    *ts = Slot{r.epoch, State::String, textId < 0, kNone, uint32_t(chars - r.begin), n};
    r.budget -= 2;
    text = {static_cast<std::string*>(static_cast<void*>(textField)), chars, n};
    return true;
}

// A value-type member written inline as a ClassWithId record of a class already planned flat for the member's type,
// and whose one text, if any, is a new short string: read here in one pass, without a frame or a turn of the loop.
// Anything else is left unread (0) for the general path, which makes the same checks. Until the whole record
// has been seen, nothing is marked in the slot table and the stream is not consumed: a record left to the general
// path has changed only numbers of the value, which that path writes again.
int Decoder::InlineRecord(PlanMember& pm, char* base, InPlace& r, TextOut& out) {
    const uint8_t* const p = r.p;
    const size_t left = size_t(r.end - p);
    if (left < 9 || *p != uint8_t(RecordType::ClassWithId) || r.budget < 2) return 0;
    int32_t id, meta;
    std::memcpy(&id, p + 1, 4);
    std::memcpy(&meta, p + 5, 4);
    // No class has id 0: it is the empty cache's.
    if ((meta == 0 || meta != pm.flatMeta) && !LearnFlat(pm, meta)) return 0;
    char* value = base + pm.offset;
    if (pm.flatText != kNone) return OneTextCell(value + pm.flatText, id, r, out) ? 2 : 0;
    Slot* own = id != 0 ? r.NewSlot(id) : nullptr;
    if (!own) return 0;
    FetchAhead(own);
    const uint8_t* q = p + 9;
    if (pm.flatKind == PlanKind::Enum) {
        // Its one member, value__, is an int32, stored as the enum's four bytes.
        if (left - 9 < 4) return 0;
        std::memcpy(value, q, 4);
        r.p = q + 4;
        *own = Slot{r.epoch, State::Bound, id < 0};
        --r.budget;
        return 1;
    }
    // A flat record's members are numbers (single or in runs) and at most one text: a new short string of another
    // id.
    NewText text;
    std::string* textDst = nullptr;
    const PlanMember* m = plan_.data() + pm.flatOff;
    for (const PlanMember* const end = m + pm.flatCount; m != end; ++m) {
        const size_t rest = size_t(r.end - q);
        if (m->run) {
            if (rest < m->runBytes) return 0;
            std::memcpy(value + m->offset, q, m->runBytes);
            q += m->runBytes;
            m += m->run - 1;
            continue;
        }
        if (m->bytes) {
            if (rest < m->bytes) return 0;
            // Nothing but numbers is met in a flat record; anything else is the general path's to read.
            if (!StoreNumber(m->op, value + m->offset, q)) return 0;
            q += m->bytes;
            continue;
        }
        if (!PeekNewText(q, own, r, text)) return 0;
        textDst = static_cast<std::string*>(static_cast<void*>(value + m->offset));
        q = text.end;
    }
    r.p = q;
    *own = Slot{r.epoch, State::Bound, id < 0};
    --r.budget;
    if (textDst) {
        const uint32_t n = uint32_t(text.end - text.chars);
        *text.slot = Slot{r.epoch, State::String, text.id < 0, kNone, uint32_t(text.chars - r.begin), n};
        --r.budget;
        out = {textDst, text.chars, n};
        return 2;
    }
    return 1;
}

bool Decoder::MemberStep(uint32_t fi) {
    // Runs of members read in place, each ended by a member that holds a record; the frame keeps its turn until
    // such a record opens a frame of its own.
    for (;;) {
        Frame& f = stack_[fi];
        if (!MemberRun(f)) return false;
        if (f.remaining == 0) return true;
        const PlanMember* pm = plan_.data() + f.planOff + f.next;
        f.next++;
        f.remaining--;
        char* base = f.base;
        Target t;
        switch (pm->op) {
        case Op::Member: case Op::Str: t = {To::Value, pm->type, base + pm->offset}; break;
        case Op::Items: t = {To::Items, pm->type, base + pm->offset, fi}; break;
        case Op::Comparer: t.to = To::Object; break;
        case Op::Pairs: t = {To::Pairs, f.type, base, f.aux}; break;
        case Op::Key: t = {To::Value, pm->type, temps_[f.aux].key}; break;
        case Op::Value: t = {To::Value, pm->type, temps_[f.aux].value}; break;
        case Op::Size: return Fail("list size is not an int32");
        case Op::Enum: return Fail("enum value is not an int32");
        default: break;
        }
        const size_t depth = stack_.size();
        if (!ValueRecord(t, false, -1)) return false;
        if (stack_.size() != depth) return true;
    }
}

bool Decoder::ElementStep(Frame& f, uint32_t fi) {
    if (f.elems == To::Value) {
        // A run of references to a list's elements, as a table's record array holds them (its rows follow at the
        // top level): each is read without a turn of the loop. A reference opens no frame; one to an object not
        // seen yet, the common one, waits for it here. The elements lie back to back in the list's vector.
        const TypeDesc* elem = f.type->elem;
        const bool waitable = !IsPrimitiveKind(elem->kind);
        char* first = nullptr;
        while (f.remaining > 0 && int64_t(f.next) < f.size && Left() >= 5 &&
               *p_ == uint8_t(RecordType::MemberReference)) {
            int32_t id;
            std::memcpy(&id, p_ + 1, 4);
            p_ += 5;
            if (!first) first = static_cast<char*>(f.type->at(f.vec, 0));
            const Target t{To::Value, elem, first + size_t(f.next) * elem->size};
            Slot& s = SlotOf(id);
            if (waitable && s.state == State::Free) {
                s.state = State::Pending;
                ++pending_;
                s.a = s.b = uint32_t(waiters_.size());
                waiters_.push_back({t, kNone, 1});
            } else if (!Reference(t, id)) {
                return false;
            }
            ++f.next;
            --f.remaining;
        }
        if (f.remaining == 0) return true;
    }
    uint32_t i = f.next;
    Target t;
    To elems = f.elems;
    if (elems == To::Value && int64_t(i) < f.size) {
        t = {To::Value, f.type->elem, f.type->at(f.vec, i)};
    } else if (elems == To::Pair) {
        // A null pair is an error before any temporary is made.
        if (p_ != end_ && (*p_ == uint8_t(RecordType::ObjectNull) || *p_ == uint8_t(RecordType::ObjectNullMultiple) ||
                           *p_ == uint8_t(RecordType::ObjectNullMultiple256)))
            return Fail("null pair in dictionary " + ClassNameOf(*f.type));
        Group& g = groups_[f.aux];
        if (!f.type->key->create || !f.type->elem->create)
            return Fail("dictionary " + ClassNameOf(*f.type) + " has pairs that cannot be created");
        uint32_t k = uint32_t(temps_.size());
        temps_.push_back({f.type->key->create(), f.type->elem->create()});
        if (g.first == kNone) g.first = k;
        else temps_[g.last].next = k;
        g.last = k;
        t = {To::Pair, f.type, nullptr, k};
    }
    const TypeDesc* list = f.type;
    int32_t size = f.size;
    nulls_ = 0;
    if (!ValueRecord(t, false, f.remaining)) return false;
    int32_t nulls = nulls_;
    Frame& after = stack_[fi];  // the stack may have grown
    int32_t n = nulls ? nulls : 1;
    after.next += uint32_t(n);
    after.remaining -= n;
    if (nulls && elems == To::Value && int64_t(i) < size && !Nullable(*list->elem))
        return Fail("null element in a list of " + ClassNameOf(*list->elem));
    return true;
}

bool Decoder::Step() {
    uint32_t fi = uint32_t(stack_.size() - 1);
    Frame& f = stack_[fi];
    if (f.remaining == 0) {
        if (!f.listType) {
            stack_.pop_back();
            return true;
        }
        Frame done = f;
        stack_.pop_back();
        return EndFrame(done);
    }
    return f.isArray ? ElementStep(f, fi) : MemberStep(fi);
}

bool Decoder::Run(const TypeDesc& type, void* out) {
    int32_t rootId = 0, headerId = 0;
    if (!StreamHeader(rootId, headerId)) return false;
    rootId_ = rootId;
    rootType_ = &type;
    Target root{To::Value, &type, out};
    if (!Reference(root, rootId)) return false;
    for (;;) {
        if (stack_.empty()) {
            if (AtMessageEnd()) break;
            const Target none;
            if (Left() >= 9 && *p_ == uint8_t(RecordType::ClassWithId)) {
                // A table's row: a record of a class defined before, which a reference of the table waits for.
                int32_t id, metadataId;
                std::memcpy(&id, p_ + 1, 4);
                std::memcpy(&metadataId, p_ + 5, 4);
                p_ += 9;
                if (!TopRecord(id, metadataId)) return false;
                continue;
            }
            if (!ValueRecord(none, true, -1)) return false;
            continue;
        }
        if (!Step()) return false;
    }
    if (!Finished()) return false;
    if (SlotOf(rootId).state == State::Pending) return Fail("root object " + std::to_string(rootId) + " is missing");
    if (pending_) {
        for (size_t i = 0; i < slots_.size(); ++i) {
            const Slot& s = slots_[i];
            if (s.epoch == epoch_ && s.state == State::Pending)
                return Fail("reference to missing object " + std::to_string((s.negative ? -1 : 1) * int64_t(i)));
        }
        for (auto& [id, s] : far_)
            if (s.state == State::Pending) return Fail("reference to missing object " + std::to_string(id));
    }
    // Dictionaries: nested ones were started later, so inserting in reverse start order fills inner values
    // before an outer pair copies them.
    for (size_t gi = groups_.size(); gi-- > 0;) {
        const Group& g = groups_[gi];
        for (uint32_t i = g.first; i != kNone; i = temps_[i].next) g.type->insert(g.dict, temps_[i].key, temps_[i].value);
    }
    return true;
}

}  // namespace

bool ReadObject(std::span<const uint8_t> bytes, const TypeDesc& type, void* out, std::string& error) {
    error.clear();
    static const Limits limits;
    thread_local Scratch shared;
    Scratch local;
    Scratch& scratch = shared.busy ? local : shared;  // a decode started from inside a decode gets its own
    scratch.busy = true;
    bool ok, metShared;
    {
        Decoder d(bytes, error, limits, scratch);
        ok = d.Run(type, out);
        metShared = !ok && d.MetSharedObject();
    }
    scratch.busy = false;
    if (metShared) {
        // Bound through the model into a fresh value, so that nothing the first pass bound is left over.
        error.clear();
        if (type.create && type.destroy && type.assign) {
            std::unique_ptr<void, void (*)(void*)> fresh(type.create(), type.destroy);
            ok = ReadObjectViaStream(bytes, type, fresh.get(), error);
            if (ok) type.assign(out, fresh.get());
        } else {
            ok = ReadObjectViaStream(bytes, type, out, error);
        }
    }
    // Keep at most a few MB between decodes.
    if (scratch.slots.capacity() > (size_t(1) << 18)) {
        scratch.slots = {};
    }
    if (!ok && error.empty()) error = "bad stream";
    return ok;
}

}  // namespace engine::nrbf
