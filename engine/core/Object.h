#pragma once
// The base of everything that lives in a scene: a name, an id, and a liveness block that weak references
// (`Ref<T>`) share, so that they read as none once the object is gone.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Object {
public:
    struct Life {
        bool alive = true;
    };

    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    uint64_t GetInstanceID() const { return id_; }
    const std::shared_ptr<Life>& LifeBlock() const { return life_; }

    // Destroys an object or component at the end of the frame, or after `delay` seconds of game time.
    static void Destroy(Object* obj, float delay = 0);
    // Destroys at once, running the disable and destroy hooks (engine and tests; game code uses Destroy).
    static void DestroyImmediate(Object* obj);

protected:
    // Called by the owner just before the object is freed; the object reads as dead from then on.
    void MarkDead() { life_->alive = false; }

private:
    std::string name_;
    uint64_t id_;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
};

}  // namespace engine
