/*
 * Numbers objects from one shared counter starting at 1, copies included, and allocates the life
 * flag only when LifeToken is first called, so destruction has nothing to clear without it.
 */
#include "engine/scene/Object.h"

namespace engine {

namespace {
int NextInstanceId() {
    static int next = 0;
    return ++next;
}
}  // namespace

Object::Object() : id_(NextInstanceId()) {}

Object::Object(const Object&) : id_(NextInstanceId()) {}

Object::~Object() { MarkDestroyed(); }

const std::shared_ptr<detail::Life>& Object::LifeToken() const {
    if (!life_) life_ = std::make_shared<detail::Life>();
    return life_;
}

void Object::MarkDestroyed() {
    if (life_) life_->alive = false;
}

}  // namespace engine
