/*
 * Ties an object's lifetime to its engine's registration; the engine must outlive the object,
 * whose destructor calls it.
 */
#include "engine/kernel/object.h"

#include "engine/kernel/engine.h"

namespace engine {

const std::shared_ptr<SlotTable>& SlotTableOf(const Engine& engine) { return engine.slots_; }

Object::Object(Engine& engine) : engine_(&engine) { engine.RegisterObject(*this); }

Object::~Object() { engine_->ReleaseObject(*this); }

}  // namespace engine
