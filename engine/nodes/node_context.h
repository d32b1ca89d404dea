#pragma once
// What the game's objects reach while they live: the services of the engine context that was
// current when they were made. A node keeps its context from its making to its end, so a context
// that goes while another is current still ends its own nodes with its own services, and no node
// looks for a context after it was made.
namespace engine {

class Files;
class InputRouter;
class Random;
class Stage;
class Textures;
class Trace;
class View;

struct NodeContext {
    Trace& trace;
    Files& files;
    Textures& textures;
    View& view;
    InputRouter& input;
    Stage& stage;
    Random& random;
};

// The current context's, or null while there is none. Read on the engine thread when a node, an
// action, a timeline or a layout is made; what is made keeps it.
NodeContext* currentNodeContext();
// The same, for makers that cannot work without one: stops the program, saying why, when none.
NodeContext& nodeContext();

}  // namespace engine
