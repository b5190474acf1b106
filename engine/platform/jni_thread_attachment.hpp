#pragma once

#include <jni.h>

namespace engine {

// The calling thread's JNI environment for as long as this object lives. A thread the Java VM
// does not know yet (a game thread, the plug-in host's own answer thread) is attached here and
// detached again when the object goes, so no thread ever ends attached; a thread that was
// attached already (the main loop on Android, a Java thread calling native code) is left as it
// was. Use it on one thread only; nest freely.
class JniThreadAttachment {
 public:
  explicit JniThreadAttachment(JavaVM* vm, const char* threadName = "bramblix-native");
  ~JniThreadAttachment();
  JniThreadAttachment(const JniThreadAttachment&) = delete;
  JniThreadAttachment& operator=(const JniThreadAttachment&) = delete;

  // Null when the thread could not be attached (the VM is shutting down).
  JNIEnv* env() const { return env_; }
  explicit operator bool() const { return env_ != nullptr; }
  // Whether this object attached the thread (and so will detach it).
  bool attachedHere() const { return attachedHere_; }

 private:
  JavaVM* vm_;
  JNIEnv* env_ = nullptr;
  bool attachedHere_ = false;
};

}  // namespace engine
