#include "engine/core/counted.h"

#include "engine/nodes/node_context.h"
#include "engine/stage/stage.h"

namespace engine {

namespace {
// Objects handed over while no context exists wait here until the next stage frame drains them.
ReleasePool& orphanPool() {
    static ReleasePool pool;
    return pool;
}
}  // namespace

void Counted::release() {
    if (--owners_ == 0) delete this;
}

Counted* Counted::releaseLater() {
    if (NodeContext* context = currentNodeContext())
        context->stage.pool().add(this);
    else
        orphanPool().add(this);
    return this;
}

void ReleasePool::drain() {
    // Releasing may delete objects whose destructors hand new objects to the pool: loop until empty.
    while (!pending_.empty()) {
        std::vector<Counted*> batch;
        batch.swap(pending_);
        for (Counted* object : batch) object->release();
    }
    if (this != &orphanPool()) orphanPool().drain();
}

}  // namespace engine
