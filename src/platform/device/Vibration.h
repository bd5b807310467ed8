#pragma once
// The device's vibration motor. Game code asks for three kinds of feedback
// (two short pulse kinds and a normal vibration) and prepares the motor once
// when a component that vibrates starts. A phone build installs its own
// service; the desktop one has no motor and only puts each request on the trace.
#include <memory>

namespace kv {

class Vibration {
public:
    virtual ~Vibration() = default;

    virtual void prepare() = 0;  // warm the motor up so the first pulse is not late
    virtual void cancel() = 0;   // stop a vibration that is running
    virtual void vibrate() = 0;  // a normal vibration
    virtual void pop() = 0;      // a short pulse
    virtual void peek() = 0;     // a second, lighter short pulse

    // The service of this process.
    static Vibration& get();
    // Replaces it; nullptr puts the desktop service back.
    static void install(std::unique_ptr<Vibration> service);
};

}  // namespace kv
