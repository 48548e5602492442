/*
 * Turns a parsed stream into text in one pass over its tables: header and libraries, then the
 * records in index order, then the top-level list. "#n" is an index into s.records wherever it
 * appears, while "id=" and "ref" show object ids from the stream. Nested records are named by
 * index and not expanded, so the output stays flat however deep the objects nest.
 */
#include "engine/nrbf/StreamText.h"

#include <cstring>

namespace engine::nrbf {
namespace {

// Enum values print as plain numbers, and class names come from s.names through t.name. A class
// named Foo from library 2 gives "class:Foo@2".
std::string TypeText(const Stream& s, const MemberType& t) {
    switch (t.binary) {
    case BinaryType::Primitive: return "prim" + std::to_string(int(t.primitive));
    case BinaryType::String: return "string";
    case BinaryType::Object: return "object";
    case BinaryType::SystemClass: return "sys:" + s.names[t.name];
    case BinaryType::Class: return "class:" + s.names[t.name] + "@" + std::to_string(t.libraryId);
    case BinaryType::ObjectArray: return "object[]";
    case BinaryType::StringArray: return "string[]";
    case BinaryType::PrimitiveArray: return "prim" + std::to_string(int(t.primitive)) + "[]";
    }
    return "?";
}

}  // namespace

std::string DescribeStream(const Stream& s) {
    std::string out = "header root=" + std::to_string(s.rootId) + "\n";
    for (const auto& l : s.libraries)
        out += "library " + std::to_string(l.id) + " before #" + std::to_string(l.beforeRecord) + " " + l.name + "\n";
    for (size_t i = 0; i < s.records.size(); ++i) {
        const Record& r = s.records[i];
        out += "#" + std::to_string(i) + " type=" + std::to_string(int(r.type)) + " id=" + std::to_string(r.objectId);
        if (s.IsClass(r)) {
            const ClassMeta& c = s.Class(r);
            // A ClassWithId record borrows its layout from an earlier record, so the metadata id
            // is printed in place of the member list.
            out += " class " + c.name + (r.type == RecordType::ClassWithId ? " (meta " + std::to_string(r.metadataId) + ")" : "");
            if (r.type != RecordType::ClassWithId) {
                out += " lib=" + std::to_string(c.libraryId) + " {";
                // Without hasTypes the memberTypes entry is not read, and the name is followed by
                // a bare colon.
                for (size_t m = 0; m < c.memberNames.size(); ++m)
                    out += " " + c.memberNames[m] + ":" + (c.hasTypes ? TypeText(s, c.memberTypes[m]) : "");
                out += " }";
            }
        } else if (r.type == RecordType::BinaryObjectString) {
            out += " \"" + std::string(s.Text(r)) + "\"";
        } else {
            out += " array kind=" + std::to_string(int(r.arrayType)) + " len=" + std::to_string(r.length) + " elem=" +
                   TypeText(s, r.elem);
        }
        out += "\n   values:";
        for (const auto& v : s.Values(r)) {
            switch (v.kind) {
            case Value::Kind::Primitive: out += " p" + std::to_string(int(v.primitive)) + "=" + std::to_string(int64_t(v.bits)); break;
            case Value::Kind::Boxed: out += " boxed" + std::to_string(int(v.primitive)) + "=" + std::to_string(v.bits); break;
            case Value::Kind::Null: out += " null"; break;
            // Here v.id is a run length, not an object id: 12 nulls print as "nulls256x12" in the
            // short form and "nullsx12" in the long one.
            case Value::Kind::NullMultiple: out += std::string(" nulls") + (v.short256 ? "256" : "") + "x" + std::to_string(v.id); break;
            case Value::Kind::Reference: out += " ref" + std::to_string(v.id); break;
            case Value::Kind::Record: out += " #" + std::to_string(v.record); break;
            }
        }
        out += "\n";
    }
    out += "top:";
    for (auto t : s.topLevel) out += " #" + std::to_string(t);
    return out + "\n";
}

}  // namespace engine::nrbf
