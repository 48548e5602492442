/*
 * Builds and prints storage references made of a bucket and a slash-separated path. FromUrl checks
 * the bucket and leaves the path to Child, so both ways of making a reference apply the same path
 * rules. Anything refused becomes an invalid reference, which yields no children and an empty URL.
 */
#include "engine/platform/CloudStorageClient.h"

namespace engine {
namespace {

constexpr std::string_view Scheme = "gs://";

bool ValidBucket(std::string_view name) {
    if (name.empty() || name.size() > 222 || name == "." || name == "..") return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

bool ValidPath(std::string_view path) {
    if (path.empty()) return false;
    size_t start = 0;
    while (true) {
        size_t end = path.find('/', start);
        std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Empty parts cover a leading, trailing or doubled slash: "a//b" splits into "a", "" and
        // "b" and is refused.
        if (part.empty() || part == "." || part == "..") return false;
        if (part.find('\\') != std::string_view::npos || part.find('\0') != std::string_view::npos) return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

}  // namespace

StorageReference StorageReference::FromUrl(std::string_view url) {
    if (url.substr(0, Scheme.size()) != Scheme) return {};
    std::string_view rest = url.substr(Scheme.size());
    size_t slash = rest.find('/');
    StorageReference root;
    // Without a slash the count is npos, which takes the whole rest as the bucket.
    root.bucket_ = std::string(rest.substr(0, slash));
    if (!ValidBucket(root.bucket_)) return {};
    root.valid_ = true;
    if (slash == std::string_view::npos || slash + 1 == rest.size()) return root;
    return root.Child(rest.substr(slash + 1));
}

StorageReference StorageReference::Child(std::string_view relativePath) const {
    if (!valid_ || !ValidPath(relativePath)) return {};
    StorageReference child = *this;
    // Child("c") of a reference at "a/b" has the path "a/b/c".
    child.path_ = path_.empty() ? std::string(relativePath) : path_ + "/" + std::string(relativePath);
    return child;
}

std::string StorageReference::Url() const {
    if (!valid_) return {};
    return std::string(Scheme) + bucket_ + (path_.empty() ? "" : "/" + path_);
}

}  // namespace engine
