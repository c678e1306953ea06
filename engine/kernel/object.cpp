#include "engine/kernel/object.h"

#include "engine/kernel/engine.h"

namespace engine {

Object::Object(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {
    engine.RegisterObject(*this);
}

Object::~Object() { engine_->ReleaseObject(*this); }

}  // namespace engine
