#pragma once

namespace engine {

class Engine;

// A part of the engine that joins the frame at fixed points (input, physics, rendering...).
// Modules are owned by the Engine and called in the order they were added.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  // First thing of a frame: gather input and platform events.
  virtual void OnFrameBegin(Engine& /*engine*/) {}
  // After every component's FixedUpdate of one physics step: simulate and report contacts.
  virtual void OnPhysicsStep(Engine& /*engine*/, float /*dt*/) {}
  // After destruction and scene switches: draw the frame.
  virtual void OnRender(Engine& /*engine*/) {}
  // The application was paused (true) or resumed (false), before components hear of it.
  virtual void OnApplicationPause(Engine& /*engine*/, bool /*paused*/) {}
  // The application is quitting (after components heard of it).
  virtual void OnApplicationQuit(Engine& /*engine*/) {}
};

}  // namespace engine
