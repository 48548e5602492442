// The "nrbf-expect/1" JSON of a stream: class layouts reachable from the root and the root value, printed with an
// explicit task stack (no recursion on the input), every object entered at most once.
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <set>
#include <unordered_map>

#include "engine/nrbf/Layout.h"
#include "engine/nrbf/Nrbf.h"
#include "engine/nrbf/Stream.h"

namespace engine::nrbf {
namespace {

// Length of the well-formed UTF-8 sequence at the start of `s`, or, for an ill-formed one, minus the length of its
// maximal ill-formed prefix (at least 1), which is printed as one U+FFFD.
int Utf8Sequence(std::string_view s) {
    // `s` must not be empty, since its first byte is read at once. E2 82 AC gives 3; E2 82
    // followed by 41 gives -2, so the caller replaces the two bad bytes and still sees the 41.
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = byte(0);
    if (c < 0x80) return 1;
    // C0 and C1 could only start overlong forms and F5 upwards lies beyond U+10FFFF. Together with
    // stray continuation bytes (80 to BF) they match no length and count as one bad byte.
    int n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0) return -1;
    // The second byte's range excludes overlong forms, surrogates and code points above U+10FFFF.
    unsigned char lo = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
    unsigned char hi = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
    for (int i = 1; i < n; ++i) {
        if (size_t(i) >= s.size()) return -i;
        unsigned char b = byte(size_t(i));
        if (b < (i == 1 ? lo : 0x80) || b > (i == 1 ? hi : 0xBF)) return -i;
    }
    return n;
}

// A JSON string of stream text: control characters escaped, text that is not UTF-8 replaced by U+FFFD, so that
// the output is always valid JSON.
void Quote(std::string& out, std::string_view s) {
    out += '"';
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            int n = Utf8Sequence(s.substr(i));
            if (n > 0) out.append(s.substr(i, size_t(n)));
            else out += "\xEF\xBF\xBD";  // U+FFFD
            // A bad sequence still moves `i` on by at least one byte, so the loop ends on any
            // input.
            i += size_t(n > 0 ? n : -n);
            continue;
        }
        ++i;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += char(c);
            }
        }
    }
    out += '"';
}

// Prints a float or double as a JSON number. NaN and the infinities have no JSON number form, so
// they become strings and must be handled before the digits are formatted.
template <class F>
void FloatText(std::string& out, F f) {
    if (std::isnan(f)) { out += "\"NaN\""; return; }
    if (std::isinf(f)) { out += f < 0 ? "\"-Infinity\"" : "\"Infinity\""; return; }
    if (f == 0 && std::signbit(f)) { out += "-0.0"; return; }
    // As .NET's round-trip format: the short precision when it reads back exactly, else the long one.
    char buf[64];
    constexpr bool single = sizeof(F) == 4;
    std::snprintf(buf, sizeof buf, single ? "%.7g" : "%.15g", double(f));
    // The short text is parsed back and compared in type F. The float 0.1 passes as 0.1, but the
    // float nearest 1/3 prints as 0.3333333, reads back as another value and so becomes
    // 0.333333343.
    if (F(std::strtod(buf, nullptr)) != f) std::snprintf(buf, sizeof buf, single ? "%.9g" : "%.17g", double(f));
    // printf writes a lower-case exponent where .NET writes an upper-case one: 1e+20 becomes
    // 1E+20.
    for (char* p = buf; *p; ++p) out += *p == 'e' ? 'E' : *p;
}

// Type names as the class list spells them. The kinds that end up as "?" are the same ones
// PrimitiveValue prints as null, so a kind added to one switch belongs in the other too.
const char* PrimitiveText(PrimitiveType p) {
    switch (p) {
    case PrimitiveType::Boolean: return "bool";
    case PrimitiveType::Byte: return "uint8";
    case PrimitiveType::Double: return "float64";
    case PrimitiveType::Int16: return "int16";
    case PrimitiveType::Int32: return "int32";
    case PrimitiveType::Int64: return "int64";
    case PrimitiveType::SByte: return "int8";
    case PrimitiveType::Single: return "float32";
    case PrimitiveType::TimeSpan: return "timespan";
    case PrimitiveType::DateTime: return "datetime";
    case PrimitiveType::UInt16: return "uint16";
    case PrimitiveType::UInt32: return "uint32";
    case PrimitiveType::UInt64: return "uint64";
    default: return "?";
    }
}

// `b` holds the raw bits of the value in its low bytes. The casts choose width and sign: low byte
// 0xFF is 255 as Byte and -1 as SByte. Single and Double are copied bit for bit, not converted.
void PrimitiveValue(std::string& out, PrimitiveType p, uint64_t b) {
    switch (p) {
    case PrimitiveType::Boolean: out += (b & 0xFF) ? "true" : "false"; break;
    case PrimitiveType::Byte: out += std::to_string(b & 0xFF); break;
    case PrimitiveType::SByte: out += std::to_string(int8_t(b)); break;
    case PrimitiveType::Int16: out += std::to_string(int16_t(b)); break;
    case PrimitiveType::UInt16: out += std::to_string(uint16_t(b)); break;
    case PrimitiveType::Int32: out += std::to_string(int32_t(uint32_t(b))); break;
    case PrimitiveType::UInt32: out += std::to_string(uint32_t(b)); break;
    case PrimitiveType::Int64: case PrimitiveType::TimeSpan: out += std::to_string(int64_t(b)); break;
    case PrimitiveType::UInt64: out += std::to_string(b); break;
    case PrimitiveType::Single: { float f; uint32_t u = uint32_t(b); std::memcpy(&f, &u, 4); FloatText(out, f); break; }
    case PrimitiveType::Double: { double d; std::memcpy(&d, &b, 8); FloatText(out, d); break; }
    case PrimitiveType::DateTime: {
        // The top two bits are the kind and the low 62 the ticks. 0x4000000000000001 gives ticks 1
        // and kind Utc; kinds 2 and 3 both print as Local.
        uint64_t k = b >> 62;
        out += "{\"$class\": \"System.DateTime\", \"ticks\": " + std::to_string(int64_t(b & 0x3FFFFFFFFFFFFFFFull)) +
               ", \"kind\": " + (k == 1 ? "\"Utc\"" : k >= 2 ? "\"Local\"" : "\"Unspecified\"") + "}";
        break;
    }
    default: out += "null"; break;
    }
}

// substr clamps to the length of `s`, so a text shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// ---- classes ----

struct ClassEntry {
    std::string name, kind, base;
    std::vector<std::pair<std::string, std::string>> members;
};

// Must spell types exactly as NameText does, with no space after the comma, so that a class list
// reads the same from either source. A list of string-to-int32 dictionaries gives
// List<Dictionary<string,int32>>.
std::string TypeText(const TypeDesc& t) {
    switch (t.kind) {
    case FieldKind::Bool: return "bool";
    case FieldKind::Int32: return "int32";
    case FieldKind::Int64: return "int64";
    case FieldKind::Float: return "float32";
    case FieldKind::Double: return "float64";
    case FieldKind::String: return "string";
    case FieldKind::DateTime: return "datetime";
    case FieldKind::Enum: case FieldKind::Record: return std::string(t.name);
    case FieldKind::List: return "List<" + TypeText(*t.elem) + ">";
    case FieldKind::Dictionary: return "Dictionary<" + TypeText(*t.key) + "," + TypeText(*t.elem) + ">";
    default: return "?";
    }
}

// Walks the type graph depth first from the root, listing a class before the classes its members
// use. Lists and dictionaries get no entry of their own and only lead on to their element types.
// `seen` gives each name one entry and ends the walk for types that refer to themselves.
std::vector<ClassEntry> ClassesOfType(const TypeDesc& root) {
    std::vector<ClassEntry> out;
    std::set<std::string_view> seen;
    std::vector<const TypeDesc*> stack{&root};
    while (!stack.empty()) {
        const TypeDesc* t = stack.back();
        stack.pop_back();
        std::vector<const TypeDesc*> children;
        if (t->kind == FieldKind::List) children = {t->elem};
        else if (t->kind == FieldKind::Dictionary) children = {t->key, t->elem};
        else if (t->kind == FieldKind::Enum) {
            if (!seen.insert(t->name).second) continue;
            out.push_back({std::string(t->name), "enum", "", {{"value__", "int32"}}});
        } else if (t->kind == FieldKind::Record) {
            if (!seen.insert(t->name).second) continue;
            const Layout& l = LayoutOf(*t);
            ClassEntry e{std::string(t->name), t->isValueType ? "struct" : "class", "", {}};
            if (t->base) {
                e.base = std::string(t->base->name);
                children.push_back(t->base);
            }
            // For a table class the list base replaces any record base as the printed `base`,
            // though the record base is still visited.
            if (l.listItems) {
                e.base = "List<" + TypeText(*l.listItems->elem) + ">";
                children.push_back(l.listItems->elem);
            }
            for (const auto& m : l.members) {
                e.members.emplace_back(m.name, TypeText(*m.type));
                children.push_back(m.type);
            }
            // The list's own fields are not in the layout's members. They are added here, last,
            // under the names a stream uses for inherited list fields, the same ones Printer looks
            // up.
            if (l.listItems) {
                e.members.emplace_back("List`1+_items", TypeText(*l.listItems->elem) + "[]");
                e.members.emplace_back("List`1+_size", "int32");
                e.members.emplace_back("List`1+_version", "int32");
            }
            out.push_back(std::move(e));
        }
        // Pushed backwards so that the first child is popped first and the entries keep
        // declaration order.
        for (size_t i = children.size(); i-- > 0;) stack.push_back(children[i]);
    }
    return out;
}

// A stream type name as the expectation writes it ("List<int32>"); `games` gets the game classes it names.
std::string NameText(std::string_view n, std::vector<std::string>& games, int depth = 0) {
    static const std::pair<std::string_view, std::string_view> prims[] = {
        {"System.Int32", "int32"}, {"System.Int64", "int64"}, {"System.Single", "float32"},
        {"System.Double", "float64"}, {"System.Boolean", "bool"}, {"System.String", "string"},
        {"System.DateTime", "datetime"}};
    bool array = n.size() > 2 && n.substr(n.size() - 2) == "[]";
    if (array) n.remove_suffix(2);
    std::string text;
    auto generic = [&](std::string_view prefix, const char* head) -> bool {
        // Nesting deeper than 16 is no longer taken apart, which bounds the recursion on names
        // from the stream. Such a name is kept whole as text.
        if (!StartsWith(n, prefix) || depth > 16) return false;
        // [[A, lib],[B, lib]]: split the top-level arguments.
        std::string_view rest = n.substr(prefix.size());
        text = head;
        int level = 0;
        size_t start = 0;
        bool first = true;
        for (size_t i = 0; i < rest.size(); ++i) {
            if (rest[i] == '[') {
                // Level 1 is the bracket round the whole argument list and level 2 the one round a
                // single argument. Deeper brackets belong to nested generics and are left for the
                // recursive call.
                if (++level == 2) start = i + 1;
            } else if (rest[i] == ']') {
                if (level-- == 2) {
                    std::string_view arg = rest.substr(start, i - start);
                    // drop ", library": the last top-level comma before the library name
                    int l2 = 0;
                    size_t cut = arg.size();
                    for (size_t j = 0; j < arg.size(); ++j) {
                        if (arg[j] == '[') ++l2;
                        else if (arg[j] == ']') --l2;
                        else if (arg[j] == ',' && l2 == 0) { cut = j; break; }
                    }
                    if (!first) text += ",";
                    first = false;
                    text += NameText(arg.substr(0, cut), games, depth + 1);
                }
            }
        }
        text += ">";
        return true;
    };
    if (!generic("System.Collections.Generic.List`1", "List<") &&
        !generic("System.Collections.Generic.Dictionary`2", "Dictionary<")) {
        text = std::string(n);
        bool prim = false;
        for (auto& [a, b] : prims)
            if (n == a) { text = b; prim = true; }
        // Only names outside System. count as game classes. One name can be added several times;
        // ClassesOfStream drops the repeats through its `seen` set.
        if (!prim && !StartsWith(n, "System.")) games.push_back(std::string(n));
    }
    return array ? text + "[]" : text;
}

// Used when the root class is not a bound type: the layouts come from the class metadata in the
// stream itself. The walk and its order match ClassesOfType, but types are known only by name, so
// each name is looked up in `byName`.
std::vector<ClassEntry> ClassesOfStream(const Stream& s) {
    std::unordered_map<std::string, const ClassMeta*> byName;
    std::set<std::string> structs;
    // emplace keeps the first metadata of a name, so later classes with the same name do not
    // change the entry. The pointers refer into `s.classes`, which must not change while they are
    // used.
    for (const auto& c : s.classes) byName.emplace(c.name, &c);
    for (const auto& r : s.records)
        if (s.IsClass(r) && r.objectId < 0) structs.insert(s.Class(r).name);
    std::vector<ClassEntry> out;
    std::set<std::string> seen;
    std::vector<std::string> stack;
    {
        std::vector<std::string> g;
        NameText(s.Class(s.records[s.rootRecord]).name, g);
        // A root class with a library starts the walk itself. A root without one, such as a system
        // List of Foo, is not listed, and the walk starts from the classes named in its type
        // arguments.
        if (s.Class(s.records[s.rootRecord]).libraryId != 0) g = {s.Class(s.records[s.rootRecord]).name};
        for (size_t i = g.size(); i-- > 0;) stack.push_back(g[i]);
    }
    while (!stack.empty()) {
        std::string n = stack.back();
        stack.pop_back();
        auto it = byName.find(n);
        // A class that is only named as a member type, with no metadata in the stream, gets no
        // entry.
        if (it == byName.end() || !seen.insert(n).second) continue;
        const ClassMeta& c = *it->second;
        ClassEntry e{n, structs.count(n) ? "struct" : "class", "", {}};
        std::vector<std::string> children;
        for (size_t i = 0; i < c.memberNames.size(); ++i) {
            std::string type = "?";
            if (c.hasTypes) {
                const MemberType& t = c.memberTypes[i];
                switch (t.binary) {
                case BinaryType::Primitive: type = PrimitiveText(t.primitive); break;
                case BinaryType::String: type = "string"; break;
                // This call does two jobs: it gives the text of the member type and queues the
                // game classes named in it.
                case BinaryType::Class: case BinaryType::SystemClass: type = NameText(s.names[t.name], children); break;
                case BinaryType::PrimitiveArray: type = std::string(PrimitiveText(t.primitive)) + "[]"; break;
                case BinaryType::StringArray: type = "string[]"; break;
                default: type = "object"; break;
                }
            }
            if (c.memberNames[i] == "List`1+_items" && type.size() > 2)
                e.base = "List<" + type.substr(0, type.size() - 2) + ">";
            e.members.emplace_back(c.memberNames[i], type);
        }
        // An enum is recognised by its shape alone: a single member called value__.
        if (c.memberNames.size() == 1 && c.memberNames[0] == "value__") e.kind = "enum";
        out.push_back(std::move(e));
        for (size_t i = children.size(); i-- > 0;) stack.push_back(children[i]);
    }
    return out;
}

// ---- values ----

class Printer {
public:
    Printer(const Stream& s, std::string& out, std::string& error)
        : s_(s), out_(out), error_(error), cap_(out.size() + ListMemoryCap(s.byteSize)) {}

    bool Run() {
        Value root;
        root.kind = Value::Kind::Record;
        root.record = s_.rootRecord;
        // Must come before the loop: an object is expanded wherever it is referenced, so one that
        // contains itself would be expanded again and again until the size limit stopped it.
        if (int32_t id = ObjectInCycle(s_, root.record))
            return Fail("object " + std::to_string(id) + " contains itself (a cycle)");
        tasks_.push_back(Task::Of(&root));
        while (!tasks_.empty()) {
            // An object named from several places is printed in each: the text may grow only so far.
            if (out_.size() > cap_) return Fail("the stream's objects make a text too large for the stream");
            // Moved out of the stack before it runs, because Step pushes onto `tasks_` and a
            // reference to an element would dangle once the vector grows.
            Task t = std::move(tasks_.back());
            tasks_.pop_back();
            if (!Step(t)) return false;
        }
        return true;
    }

private:
    // One piece of pending output. Text uses `text`, Val uses `v` and MemberKey uses `key`. Elems
    // uses `record`, `pos`, `nulls`, `remaining` and `comma`, which together hold its place in an
    // array between steps.
    struct Task {
        enum Kind { Text, Val, Elems, MemberKey } kind = Text;
        std::string text;
        const std::string* key = nullptr;  // MemberKey: a member name of the stream's class metadata
        const Value* v = nullptr;
        uint32_t record = 0, pos = 0;
        int32_t nulls = 0;
        int64_t remaining = 0;
        bool comma = false;
        static Task Of(const Value* v) { Task t; t.kind = Val; t.v = v; return t; }
        static Task Str(std::string s) { Task t; t.text = std::move(s); return t; }
        // A member's key, printed when its turn comes: a chain of records of one class with long member names
        // must not hold a copy of every name while it waits.
        static Task KeyOf(const std::string& k) { Task t; t.kind = MemberKey; t.key = &k; return t; }
    };

    // Keeps the first message if one is already set, and returns false so that callers can fail in
    // one statement.
    bool Fail(std::string text) {
        if (error_.empty()) error_ = std::move(text);
        return false;
    }


    // Pushes parts to run in the given order.
    void Push(std::vector<Task> parts) {
        // The stack is popped from the back, so the parts go on in reverse and the first one runs
        // next.
        for (size_t i = parts.size(); i-- > 0;) tasks_.push_back(std::move(parts[i]));
    }
    static std::string Key(std::string_view k) {
        // The comma can be unconditional because "$class" precedes any member in an object.
        std::string o = ", ";
        Quote(o, k);
        return o + ": ";
    }
    Task ElemsOf(const Record& a, int64_t count) {
        Task t;
        t.kind = Task::Elems;
        // The index comes from pointer subtraction, so `a` must be the element inside `s_.records`
        // and not a copy of it.
        t.record = uint32_t(&a - s_.records.data());
        t.remaining = count;
        return t;
    }
    // Gives the array record behind a value, or null when the value is not an object, or is a
    // class instance or a string.
    const Record* ArrayOf(const Value& v) {
        if (v.kind != Value::Kind::Record && v.kind != Value::Kind::Reference) return nullptr;
        const Record& r = s_.records[v.record];
        if (s_.IsClass(r) || r.type == RecordType::BinaryObjectString) return nullptr;
        return &r;
    }

    // Runs one task and returns false only on failure. Simple values are written at once; arrays
    // and classes push the tasks that will write the rest.
    bool Step(Task& t) {
        if (t.kind == Task::Text) {
            out_ += t.text;
            return true;
        }
        if (t.kind == Task::Elems) return Elements(t);
        if (t.kind == Task::MemberKey) {
            out_ += Key(*t.key);
            return true;
        }
        const Value& v = *t.v;
        switch (v.kind) {
        case Value::Kind::Primitive: case Value::Kind::Boxed: PrimitiveValue(out_, v.primitive, v.bits); return true;
        case Value::Kind::Null: case Value::Kind::NullMultiple: out_ += "null"; return true;
        default: break;
        }
        const Record& r = s_.records[v.record];
        if (r.type == RecordType::BinaryObjectString) {
            Quote(out_, s_.Text(r));
            return true;
        }
        if (!s_.IsClass(r)) {
            out_ += "[";
            // The closing bracket lies under the element task and is reached only after every
            // element has been printed in full.
            Push({ElemsOf(r, r.length), Task::Str("]")});
            return true;
        }
        const ClassMeta& c = s_.Class(r);
        auto vals = s_.Values(r);
        // Values are stored in the order of the member names, so the index of a name is also the
        // index of its value. Returns null when the class has no such member.
        auto member = [&](std::string_view n) -> const Value* {
            for (size_t i = 0; i < c.memberNames.size(); ++i)
                if (c.memberNames[i] == n) return &vals[i];
            return nullptr;
        };
        // Reads the low 32 bits as a signed number, so 0xFFFFFFFF gives -1, which the list size
        // check below rejects. A missing or non-primitive member counts as 0.
        auto intOf = [&](const Value* m) -> int64_t {
            return m && m->kind == Value::Kind::Primitive ? int64_t(int32_t(uint32_t(m->bits))) : 0;
        };
        // An enum prints as its bare value, without the braces and "$class" of an object.
        if (c.memberNames.size() == 1 && c.memberNames[0] == "value__") {
            Task inner = Task::Of(&vals[0]);
            return Step(inner);
        }
        std::string head = "{\"$class\": ";
        Quote(head, c.name);
        // A plain list has the fields under their own names. A class derived from a list has them
        // with the List`1+ prefix, beside members of its own, and is treated as a table.
        bool isList = StartsWith(c.name, "System.Collections.Generic.List`1") && member("_items") && member("_size");
        bool isTable = member("List`1+_items") && member("List`1+_size");
        if (isList || isTable) {
            const Value* items = member(isList ? "_items" : "List`1+_items");
            int64_t size = intOf(member(isList ? "_size" : "List`1+_size"));
            const Record* a = ArrayOf(*items);
            if (!a) return Fail("list " + c.name + " has no items array");
            // The array is usually longer than the list: with an array of 4 and a size of 3,
            // "$capacity" is 4 and only three items are printed. The bound on `size` also keeps
            // the element task inside the array.
            if (size < 0 || size > a->length) return Fail("list size exceeds its array");
            head += ", \"$capacity\": " + std::to_string(a->length) + ", \"$version\": " +
                    std::to_string(intOf(member(isList ? "_version" : "List`1+_version")));
            std::vector<Task> parts{Task::Str(head)};
            if (isTable)
                for (size_t i = 0; i < c.memberNames.size(); ++i) {
                    // The list's own fields are skipped here because they already appear as
                    // "$capacity", "$version" and "$items".
                    if (StartsWith(c.memberNames[i], "List`1+")) continue;
                    parts.push_back(Task::KeyOf(c.memberNames[i]));
                    parts.push_back(Task::Of(&vals[i]));
                }
            parts.push_back(Task::Str(", \"$items\": ["));
            parts.push_back(ElemsOf(*a, size));
            parts.push_back(Task::Str("]}"));
            Push(std::move(parts));
            return true;
        }
        // A dictionary lacking one of these three members falls through and is printed as an
        // ordinary object.
        if (StartsWith(c.name, "System.Collections.Generic.Dictionary`2") && member("Version") &&
            member("Comparer") && member("HashSize")) {
            const Value* cmp = member("Comparer");
            std::string comparer = "null";
            if (cmp->kind == Value::Kind::Record || cmp->kind == Value::Kind::Reference) {
                const Record& cr = s_.records[cmp->record];
                if (s_.IsClass(cr)) {
                    comparer.clear();
                    Quote(comparer, s_.Class(cr).name);
                }
            }
            head += ", \"$version\": " + std::to_string(intOf(member("Version"))) + ", \"$comparer\": " + comparer +
                    ", \"$hashSize\": " + std::to_string(intOf(member("HashSize"))) + ", \"$pairs\": [";
            std::vector<Task> parts{Task::Str(head)};
            // Without a KeyValuePairs member the dictionary is taken as empty and prints "$pairs":
            // [].
            if (const Value* kv = member("KeyValuePairs")) {
                const Record* a = ArrayOf(*kv);
                if (!a) return Fail("dictionary " + c.name + " pairs are not an array");
                bool first = true;
                for (const Value& e : s_.Values(*a)) {
                    // This also refuses a run of nulls, which is neither a record nor a reference.
                    if (e.kind != Value::Kind::Record && e.kind != Value::Kind::Reference)
                        return Fail("dictionary " + c.name + " has a null pair");
                    const Record& p = s_.records[e.record];
                    if (!s_.IsClass(p) || s_.Class(p).memberNames.size() != 2)
                        return Fail("dictionary " + c.name + " has a bad pair");
                    auto pv = s_.Values(p);
                    parts.push_back(Task::Str(first ? "[" : ", ["));
                    first = false;
                    // Key and value are taken by position, first and second member; their names
                    // are not checked.
                    parts.push_back(Task::Of(&pv[0]));
                    parts.push_back(Task::Str(", "));
                    parts.push_back(Task::Of(&pv[1]));
                    parts.push_back(Task::Str("]"));
                }
            }
            parts.push_back(Task::Str("]}"));
            Push(std::move(parts));
            return true;
        }
        std::vector<Task> parts{Task::Str(head)};
        for (size_t i = 0; i < c.memberNames.size(); ++i) {
            parts.push_back(Task::KeyOf(c.memberNames[i]));
            parts.push_back(Task::Of(&vals[i]));
        }
        parts.push_back(Task::Str("}"));
        Push(std::move(parts));
        return true;
    }

    // Prints the array a task stands for. Primitive elements are written in a single step from the
    // raw bytes; other arrays handle one element per call and put the task back with its position
    // advanced.
    bool Elements(Task& t) {
        const Record& a = s_.records[t.record];
        if (a.elem.binary == BinaryType::Primitive) {
            int n = PrimitiveSize(a.elem.primitive);
            for (int64_t i = 0; i < t.remaining; ++i) {
                if (i) out_ += ", ";
                uint64_t b = 0;
                // Builds the value from little-endian bytes, whatever the host's order: 2C 01 with
                // n = 2 gives 0x012C, which prints as 300 for an Int16.
                for (int k = 0; k < n; ++k) b |= uint64_t(s_.blob[a.dataOff + size_t(i) * size_t(n) + size_t(k)]) << (8 * k);
                PrimitiveValue(out_, a.elem.primitive, b);
            }
            return true;
        }
        if (t.remaining == 0) return true;
        if (t.comma) out_ += ", ";
        t.comma = true;
        --t.remaining;
        if (t.nulls > 0) {
            --t.nulls;
            out_ += "null";
            tasks_.push_back(std::move(t));
            return true;
        }
        if (t.pos >= a.valueCount) return Fail("array ends early");
        const Value& v = s_.values[a.valueOff + t.pos++];
        if (v.kind == Value::Kind::NullMultiple) {
            // One stored value stands for `id` nulls. With id 3 this call prints the first and
            // leaves 2, which the next two calls print without reading a value. Each null also
            // uses up one of `remaining`, so a run cannot print past the requested count.
            t.nulls = v.id - 1;
            out_ += "null";
            tasks_.push_back(std::move(t));
            return true;
        }
        // The array task goes back first so that the element lies on top of it and is printed
        // whole before the next comma.
        tasks_.push_back(std::move(t));
        tasks_.push_back(Task::Of(&v));
        return true;
    }

    const Stream& s_;
    std::string& out_;
    std::string& error_;
    // A limit on the total length of `out_`, counted from the text already there when the printer
    // is built.
    const size_t cap_;
    std::vector<Task> tasks_;
};

}  // namespace

// `json` is left alone when the root is not an object, but is overwritten from then on. If
// printing the root value fails, it holds partial text, so callers must use it only when the
// result is true.
bool StreamToJson(const Stream& s, std::string& json, std::string& error) {
    const Record& root = s.records[s.rootRecord];
    if (!s.IsClass(root)) {
        error = "the root is not an object";
        return false;
    }
    const std::string& rootClass = s.Class(root).name;
    std::vector<ClassEntry> classes;
    // A known root class takes its class list from the bound C++ type, so classes that do not
    // occur in this stream are listed too.
    if (const RootType* r = FindRoot(rootClass)) classes = ClassesOfType(*r->type);
    else classes = ClassesOfStream(s);
    json = "{\n  \"format\": \"nrbf-expect/1\",\n  \"rootClass\": ";
    Quote(json, rootClass);
    json += ",\n  \"libraries\": [";
    for (size_t i = 0; i < s.libraries.size(); ++i) {
        if (i) json += ", ";
        Quote(json, s.libraries[i].name);
    }
    json += "],\n  \"classes\": [";
    for (size_t i = 0; i < classes.size(); ++i) {
        const auto& c = classes[i];
        json += i ? ",\n    " : "\n    ";
        json += "{\"name\": ";
        Quote(json, c.name);
        json += ", \"kind\": ";
        Quote(json, c.kind);
        if (!c.base.empty()) {
            json += ", \"base\": ";
            Quote(json, c.base);
        }
        json += ", \"members\": [";
        for (size_t m = 0; m < c.members.size(); ++m) {
            json += m ? ", [" : "[";
            Quote(json, c.members[m].first);
            json += ", ";
            Quote(json, c.members[m].second);
            json += "]";
        }
        json += "]}";
    }
    json += classes.empty() ? "],\n  \"root\": " : "\n  ],\n  \"root\": ";
    // Built after the header and class list are written, so their length does not use up the limit
    // for the value.
    Printer p(s, json, error);
    if (!p.Run()) return false;
    json += "\n}\n";
    return true;
}

// Reads the bytes and prints them in one call. A failed read returns the reader's error and leaves
// `json` untouched.
bool ToJson(std::span<const uint8_t> bytes, std::string& json, std::string& error) {
    Stream s;
    if (!ReadStream(bytes, s, error)) return false;
    return StreamToJson(s, json, error);
}

}  // namespace engine::nrbf
