// The application's message loop as seen by the long loops (smoothing, ride,
// export), which run inside a handler and let pending events through
// themselves.
#pragma once

namespace plicorama {

class TMessagePump {
 public:
  virtual ~TMessagePump() = default;
  // Handles the pending events of the application, then returns.
  virtual void ProcessMessages() = 0;
  // The application has been asked to end (the main window was closed).
  virtual bool Terminating() const = 0;
};

}  // namespace plicorama
