#pragma once
// Deep copies of serialisable records, made by writing the record to its MS-NRBF form in memory and reading it
// back: every stored field, list and nested record is copied, and fields that are never stored come back with
// their defaults.
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Field.h"
#include "engine/nrbf/Nrbf.h"

namespace Tarvel {

// A bad argument, naming the parameter it concerns.
class ArgumentException : public std::invalid_argument {
public:
    ArgumentException(const std::string& message, std::string paramName)
        : std::invalid_argument(message), paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

class ObjectCopier {
public:
    // A copy of *source, or none for none. Throws ArgumentException for a type that cannot be stored.
    template <class T>
    static std::unique_ptr<T> Clone(const T* source);
    template <class T>
        requires(!std::is_pointer_v<T>)
    static T Clone(const T& source);
};

template <class T>
std::unique_ptr<T> ObjectCopier::Clone(const T* source) {
    if (!source) return nullptr;
    return std::make_unique<T>(Clone(*source));
}

template <class T>
    requires(!std::is_pointer_v<T>)
T ObjectCopier::Clone(const T& source) {
    const ArgumentException notSerializable("The type must be serializable.", "source");
    if constexpr (!requires(T& t, engine::FieldVisitor& v) { t.Visit(v); }) {
        throw notSerializable;
    } else {
        std::vector<uint8_t> bytes = engine::nrbf::WriteObject(source);
        T copy{};
        std::string error;
        if (!engine::nrbf::ReadObject(std::span<const uint8_t>(bytes), copy, error)) throw notSerializable;
        return copy;
    }
}

}  // namespace Tarvel
